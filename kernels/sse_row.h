// The SSE family's row kernels: every pixel takes the weight the host's table gives for the
// source's alpha, and goes through the pair step, except the last pixel of an odd row, which
// gets the mode's tail formula with the same +128 combination. The destination's alpha never
// changes. The scalar loop below is the definition; the vector loop does four pairs at a time,
// then two, then one.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "isa_namespace.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "row_weight_lanes.h"
#include "row_weights.h"
#include "simd_level.h"
#include "sse_lane_modes.h"

namespace quillon::inline QUILLON_ISA {

// The definition, also the tail of the vector path: it may start at any even pixel of a row.
template <class Mode, class Weights>
void SseRowScalar(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    const int32_t paired = PairedPixels(count);
    for (int32_t i = 0; i < paired; ++i) {
        const Pixel32 c = PairColour<Mode>(destination[i], source[i]);
        destination[i] = PairMix(destination[i], c, weights(source[i]));
    }
    if (paired < count) {
        const int32_t last = count - 1;
        const Pixel32 c = TailColour<Mode>(destination[last], source[last]);
        destination[last] = PairMix(destination[last], c, weights(source[last]));
    }
}

#if defined(__SSE2__)
// The pair step on kPixels (2 or 4) pixels with their weights in the colour lanes.
template <class Mode, int kPixels>
inline void SseBlendGroup(Pixel32* destination, const Pixel32* source,
                          const sse2::LaneWeights& weights) {
    const __m128i dst = sse2::LoadWords<kPixels>(destination);
    const __m128i src = sse2::LoadWords<kPixels>(source);
    sse2::StorePixels<kPixels>(
        destination, sse2::PairStepBytes<Mode, kPixels>(destination, source, dst, src, weights));
}

#if defined(__AVX2__)
// Eight pixels in one register, their weights in the colour lanes.
template <class Mode>
inline void SseBlendEight(Pixel32* destination, const Pixel32* source, const int32_t* w) {
    const __m256i dst = lanes::Load<__m256i>(destination);
    const __m256i src = lanes::Load<__m256i>(source);
    const lanes::Halves256 weights = lanes::SpreadOverColourLanes(lanes::Load<__m256i>(w));
    lanes::Store(destination, sse2::PairStepBytes<Mode, 8>(destination, source, dst, src, weights));
}
#endif

// Runs the pair step over the paired pixels and returns how many it did (an even number).
// Groups of eight share the gathering of their weights.
template <class Mode, class Weights>
int32_t SseRowSse2(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    return sse2::ForEachPairGroup<8>(count, [&]<int kPixels>(int32_t i) {
        lanes::PrefetchAhead(source, i);
        lanes::PrefetchAhead(destination, i);
        alignas(32) int32_t w[8] = {};
        for (int k = 0; k < kPixels; ++k) w[k] = weights(source[i + k]);
#if defined(__AVX2__)
        if constexpr (kPixels == 8) {
            SseBlendEight<Mode>(destination + i, source + i, w);
            return;
        }
#endif
        if constexpr (kPixels == 8) {
            const sse2::EightLaneWeights spread = sse2::SpreadColourWeights8(w);
            SseBlendGroup<Mode, 4>(destination + i, source + i, spread.first);
            SseBlendGroup<Mode, 4>(destination + i + 4, source + i + 4, spread.second);
        } else {
            SseBlendGroup<Mode, kPixels>(destination + i, source + i,
                                         sse2::SpreadColourWeights(w[0], w[1], w[2], w[3]));
        }
    });
}
#endif

template <class Mode>
struct SseRow {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        if (count <= 0) return;
        const TableWeights weights{table};
#if defined(__SSE2__)
        if (lanes::VectorLoopsActive()) {
            const int32_t done = SseRowSse2<Mode>(destination, source, count, weights);
            SseRowScalar<Mode>(destination + done, source + done, count - done, weights);
            return;
        }
#endif
        SseRowScalar<Mode>(destination, source, count, weights);
    }
};

}  // namespace quillon::inline QUILLON_ISA
