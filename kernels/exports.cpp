// The exported entry points, one per entry of the export list, each a call of its family's
// kernel for its mode. Nothing here throws: kernels report nothing and allocate nothing.
#include <cstring>

#include "avx2_kernels.h"
#include "kernel_families.h"
#include "processor_identification.h"
#include "quillon.h"
#include "simd_level.h"

// The family's kernel for the mode at the active level: the AVX2 unit's build of it, or the one
// compiled here (whose Run chooses between its SSE2 loop and the scalar definition).
#if defined(QUILLON_HAS_AVX2_UNITS)
#define QUILLON_RUN(name, family, mode, ...)                       \
    if (quillon::ActiveSimdLevel() == quillon::SimdLevel::kAvx2) { \
        quillon::avx2_kernels::name(__VA_ARGS__);                  \
    } else {                                                       \
        quillon::family<quillon::mode>::Run(__VA_ARGS__);          \
    }
#else
#define QUILLON_RUN(name, family, mode, ...) quillon::family<quillon::mode>::Run(__VA_ARGS__);
#endif

#define QUILLON_DEFINE_RowBlend(name, family, mode)                                         \
    void QUILLON_STDCALL name(uint32_t* destination, const uint32_t* source, int32_t count, \
                              const int32_t* opacityTable) {                                \
        QUILLON_RUN(name, family, mode, destination, source, count, opacityTable)           \
    }
#define QUILLON_DEFINE_RowBlendOneWeight(name, family, mode)                                \
    void QUILLON_STDCALL name(uint32_t* destination, const uint32_t* source, int32_t count, \
                              int32_t weight) {                                             \
        QUILLON_RUN(name, family, mode, destination, source, count, weight)                 \
    }
#define QUILLON_DEFINE_Merge(name, family, mode)                                              \
    int32_t QUILLON_STDCALL name(const uint32_t* lower, const uint32_t* upper, int32_t count, \
                                 const uint8_t* mask, uint32_t* out, int32_t opacity) {       \
        QUILLON_RUN(name, family, mode, lower, upper, count, mask, out, opacity)              \
        return 0;                                                                             \
    }
#define QUILLON_DEFINE_BrushPaint(name, family, mode)                                     \
    void QUILLON_CDECL name(int32_t count, uint32_t* destination, const uint32_t* source, \
                            const int32_t* mask, int32_t strength) {                      \
        QUILLON_RUN(name, family, mode, count, destination, source, mask, strength)       \
    }
#define QUILLON_DEFINE_ProcessorFeature(name, family, mode)                      \
    int32_t QUILLON_STDCALL name(void) {                                         \
        return processor::HostFeatureBits(processor::ReadIdentificationWords()); \
    }
#define QUILLON_DEFINE_MemoryClear(name, family, mode)                            \
    void* QUILLON_STDCALL name(void* destination, int32_t fill, uint32_t count) { \
        return std::memset(destination, fill & 0xFF, count);                      \
    }

#define QUILLON_DEFINE(signature, name, family, mode) QUILLON_DEFINE_##signature(name, family, mode)

extern "C" {
QUILLON_EXPORTS(QUILLON_DEFINE)
}
