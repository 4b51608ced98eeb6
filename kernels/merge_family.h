// The layer merge kernels. The upper layer covers each lower pixel by its mask byte scaled by the
// row's opacity; the merged alpha is the union of the lower alpha with that coverage, and the
// colour moves toward the mode's blend by the upper layer's share of the merged coverage. The
// upper layer's alpha is never read. The scalar loop is the definition; the SSE2 and AVX2 loops
// reproduce it a pair of registers at a time for the modes that have a lane form.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "merge_lanes.h"

namespace quillon::inline QUILLON_ISA {

// What one covered pixel of a merge works with.
struct MergeCoverage {
    int coverage;  // t: 1..256
    int alpha;     // the merged alpha: 1..255
    int weight;    // the colour weight: 0..256
};

// t = mask * opacity / 256 + 1; newA = a + (((255 - a) * t + 127) >> 8); the weight is the
// upper layer's share of newA, t * 255 / newA, clamped through the table (it reaches 257 for
// a = 0, t = 128). Only for a nonzero mask byte, so newA is at least 1.
inline MergeCoverage MergeCoverageOf(int maskByte, int32_t opacity, int lowerAlpha,
                                     const int32_t* weightClamp) {
    const int coverage = maskByte * opacity / 256 + 1;
    const int alpha = lowerAlpha + (((255 - lowerAlpha) * coverage + 127) >> 8);
    const int ratio = coverage * 255 / alpha;
    return {coverage, alpha, weightClamp[ratio & 511]};
}

// One pixel: the lower pixel itself where the mask is 0; otherwise its colour moved toward the
// mode's blend with the upper colour, and the merged alpha stored last so the blend never sees
// it.
template <class Mode>
inline Pixel32 MergePixel(Pixel32 lower, Pixel32 upper, int maskByte, int32_t opacity,
                          const int32_t* weightClamp) {
    Pixel32 merged = lower;
    if (maskByte == 0) return merged;
    const MergeCoverage cover = MergeCoverageOf(maskByte, opacity, AlphaOf(lower), weightClamp);
    BlendPixel<Mode>(merged, upper, cover.weight);
    return ColourWithAlpha(merged, Pixel32(cover.alpha) << 24);
}

template <class Mode>
void MergeScalar(const Pixel32* lower, const Pixel32* upper, int32_t count, const uint8_t* mask,
                 Pixel32* out, int32_t opacity) {
    const int32_t* weightClamp = WeightClampTable();
    for (int32_t i = 0; i < count; ++i) {
        out[i] = MergePixel<Mode>(lower[i], upper[i], mask[i], opacity, weightClamp);
    }
}

// The pixels the vector loops merge, from the first on, at the highest level compiled into
// this unit that the processor runs. The lane arithmetic is proven for opacities 0..256 only;
// outside them the definition runs, so no result depends on the level.
template <class Mode>
inline int32_t MergeVector(const Pixel32* lower, const Pixel32* upper, int32_t count,
                           const uint8_t* mask, Pixel32* out, int32_t opacity) {
#if defined(__SSE2__)
    if constexpr (blend_lanes::HasLaneForm<Mode>) {
        if (opacity < 0 || opacity > 256 || !lanes::VectorLoopsActive()) return 0;
        return merge_lanes::MergeLanes<Mode>(lower, upper, count, mask, out, opacity);
    }
#endif
    return 0;
}

// out may be lower (each pixel is read before it is written); it must not overlap upper.
template <class Mode>
struct MergeRow {
    static void Run(const Pixel32* lower, const Pixel32* upper, int32_t count, const uint8_t* mask,
                    Pixel32* out, int32_t opacity) {
        if (count <= 0) return;
        if constexpr (BatchColourMode<Mode>) {
            // The merge of c onto the lower pixel is the Normal merge of c: batches of colours,
            // merged as Normal, give every pixel at every opacity exactly.
            ThroughColourChunks<Mode>(
                lower, upper, count, [&](int32_t first, const Pixel32* colours, int32_t pixels) {
                    MergeRow<modes::Normal>::Run(lower + first, colours, pixels, mask + first,
                                                 out + first, opacity);
                });
            return;
        }
        const int32_t done = MergeVector<Mode>(lower, upper, count, mask, out, opacity);
        MergeScalar<Mode>(lower + done, upper + done, count - done, mask + done, out + done,
                          opacity);
    }
};

}  // namespace quillon::inline QUILLON_ISA
