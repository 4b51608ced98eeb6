// The kernels built for AVX2, one per entry of the export list with the export's arguments (no
// calling convention: only the exports call them, when the active level is AVX2). They are
// defined in the AVX2 units, where every family's vector loop compiles to its 256-bit form;
// processor identification and Clear have no AVX2 kernel.
#pragma once

#include <cstdint>

#include "quillon_exports.h"

#define QUILLON_AVX2_DECLARE_RowBlend(name)                                 \
    void name(uint32_t* destination, const uint32_t* source, int32_t count, \
              const int32_t* opacityTable);
#define QUILLON_AVX2_DECLARE_RowBlendOneWeight(name) \
    void name(uint32_t* destination, const uint32_t* source, int32_t count, int32_t weight);
#define QUILLON_AVX2_DECLARE_Merge(name)                                                        \
    void name(const uint32_t* lower, const uint32_t* upper, int32_t count, const uint8_t* mask, \
              uint32_t* out, int32_t opacity);
#define QUILLON_AVX2_DECLARE_BrushPaint(name)                                                    \
    void name(int32_t count, uint32_t* destination, const uint32_t* source, const int32_t* mask, \
              int32_t strength);
#define QUILLON_AVX2_DECLARE_ProcessorFeature(name)
#define QUILLON_AVX2_DECLARE_MemoryClear(name)
#define QUILLON_AVX2_DECLARE(signature, name, family, mode) QUILLON_AVX2_DECLARE_##signature(name)

namespace quillon::avx2_kernels {
QUILLON_EXPORTS(QUILLON_AVX2_DECLARE)
}  // namespace quillon::avx2_kernels
