// Every kernel of the export list compiled for AVX2 (this unit alone is built with -mavx2).
// The kernel headers declare their code in the isa_avx2 namespace here, so none of it can be
// mistaken for the SSE2 unit's copy; each family's Run takes its AVX2 loop where it has one.
#include "avx2_kernels.h"
#include "kernel_families.h"

#if !defined(__AVX2__)
#error "kernels_avx2.cpp must be compiled with -mavx2"
#endif

#define QUILLON_AVX2_DEFINE_RowBlend(name, family, mode)                    \
    void name(uint32_t* destination, const uint32_t* source, int32_t count, \
              const int32_t* opacityTable) {                                \
        family<mode>::Run(destination, source, count, opacityTable);        \
    }
#define QUILLON_AVX2_DEFINE_RowBlendOneWeight(name, family, mode)                             \
    void name(uint32_t* destination, const uint32_t* source, int32_t count, int32_t weight) { \
        family<mode>::Run(destination, source, count, weight);                                \
    }
#define QUILLON_AVX2_DEFINE_Merge(name, family, mode)                                           \
    void name(const uint32_t* lower, const uint32_t* upper, int32_t count, const uint8_t* mask, \
              uint32_t* out, int32_t opacity) {                                                 \
        family<mode>::Run(lower, upper, count, mask, out, opacity);                             \
    }
#define QUILLON_AVX2_DEFINE_BrushPaint(name, family, mode)                                       \
    void name(int32_t count, uint32_t* destination, const uint32_t* source, const int32_t* mask, \
              int32_t strength) {                                                                \
        family<mode>::Run(count, destination, source, mask, strength);                           \
    }
#define QUILLON_AVX2_DEFINE_ProcessorFeature(name, family, mode)
#define QUILLON_AVX2_DEFINE_MemoryClear(name, family, mode)
#define QUILLON_AVX2_DEFINE(signature, name, family, mode) \
    QUILLON_AVX2_DEFINE_##signature(name, family, mode)

namespace quillon::avx2_kernels {
QUILLON_EXPORTS(QUILLON_AVX2_DEFINE)
}  // namespace quillon::avx2_kernels
