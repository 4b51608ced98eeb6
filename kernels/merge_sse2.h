// The merge kernels on SSE2, eight pixels per step: coverage, merged alpha and weight with one
// 16-bit lane per pixel, then the mode's blend and the move toward it four pixels at a time.
// Within opacities 0..256 every pixel comes out exactly as MergePixel makes it.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

// MergeCoverage of eight pixels, one per 16-bit lane.
struct MergeCoverageLanes {
    __m128i alpha;
    __m128i weight;
};

// The lanes stay below 2^16 with the unsigned forms: mask * opacity <= 255 * 256,
// (255 - a) * t + 127 <= 65 407 and t * 255 <= 65 280. The ratio t * 255 / newA is exact
// through QuotientLanes (whatever the host's MXCSR: the operands are whole numbers
// up to 65 280 and 255 and every quotient is 0 or at least 1/255, so no denormal meets the
// flush-to-zero or denormals-are-zero bits, and the rounding mode is covered there), and within
// opacities 0..256 it is at most 257 (the tests walk every mask, opacity and alpha), far from the
// quotient's saturation at 32 767; so WeightClampTable[r & 511] = min(r & 511, 256) is taken with
// the signed min. A zero mask byte gets coverage 0 instead of the definition's copy: the merged
// alpha is then the lower alpha and the weight 0, which leaves the pixel exactly as it was (newA
// may be 0 there, so the divisor is kept at 1 or more).
inline MergeCoverageLanes MergeCoverageOfLanes(__m128i maskBytes, __m128i lowerAlpha,
                                               __m128i opacity) {
    using sse2::Lanes;
    const __m128i covered = _mm_min_epi16(maskBytes, Lanes(1));
    const __m128i coverage =
        _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(maskBytes, opacity), 8), covered);
    const __m128i open = _mm_sub_epi16(Lanes(255), lowerAlpha);
    const __m128i gained =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(open, coverage), Lanes(127)), 8);
    const __m128i alpha = _mm_add_epi16(lowerAlpha, gained);
    const __m128i ratio = blend_lanes::QuotientLanes(_mm_mullo_epi16(coverage, Lanes(255)),
                                                     _mm_max_epi16(alpha, Lanes(1)));
    const __m128i weight = _mm_min_epi16(_mm_and_si128(ratio, Lanes(511)), Lanes(256));
    return {alpha, weight};
}

// One 16-bit lane per pixel spread over the four lanes of its pixel: pixels 0..3 in `first`,
// 4..7 in `second`, each as the low and high halves LaneWeights expects.
struct EightPixelLanes {
    sse2::LaneWeights first, second;
};
inline EightPixelLanes SpreadOverPixelLanes(__m128i perPixel) {
    const __m128i low = _mm_unpacklo_epi16(perPixel, perPixel);
    const __m128i high = _mm_unpackhi_epi16(perPixel, perPixel);
    return {{_mm_unpacklo_epi32(low, low), _mm_unpackhi_epi32(low, low)},
            {_mm_unpacklo_epi32(high, high), _mm_unpackhi_epi32(high, high)}};
}

// Four blended pixels with their merged alphas (16-bit lanes 0..3 of `alpha`) in the A bytes.
inline __m128i WithAlphaLanes(__m128i colour, __m128i alphaWords) {
    const __m128i alpha = _mm_slli_epi32(_mm_unpacklo_epi16(_mm_setzero_si128(), alphaWords), 8);
    return _mm_or_si128(_mm_and_si128(colour, _mm_set1_epi32(kColourMask)), alpha);
}

// The eight mask bytes of a group, widened to one 16-bit lane per pixel.
inline __m128i LoadMaskLanes(const uint8_t* maskBytes) {
    return sse2::WidenLow(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(maskBytes)));
}

// Whether every mask lane is 0; tested in the vector register, so i686 needs no 64-bit compare
// and the bytes are not stored and reloaded through the stack.
inline bool NoneCovered(__m128i maskLanes) {
    return _mm_movemask_epi8(_mm_cmpeq_epi16(maskLanes, _mm_setzero_si128())) == 0xFFFF;
}

template <class Mode>
inline void MergeEightPixels(const Pixel32* lower, const Pixel32* upper, __m128i mask, Pixel32* out,
                             __m128i opacity) {
    const __m128i below0 = sse2::Load4(lower), below1 = sse2::Load4(lower + 4);
    const __m128i lowerAlpha =
        _mm_packs_epi32(_mm_srli_epi32(below0, 24), _mm_srli_epi32(below1, 24));
    const MergeCoverageLanes cover = MergeCoverageOfLanes(mask, lowerAlpha, opacity);
    const EightPixelLanes weight = SpreadOverPixelLanes(cover.weight);
    const __m128i moved0 =
        blend_lanes::BlendPixelLanes<Mode>(below0, sse2::Load4(upper), weight.first);
    const __m128i moved1 =
        blend_lanes::BlendPixelLanes<Mode>(below1, sse2::Load4(upper + 4), weight.second);
    sse2::Store4(out, WithAlphaLanes(moved0, cover.alpha));
    sse2::Store4(out + 4, WithAlphaLanes(moved1, _mm_unpackhi_epi64(cover.alpha, cover.alpha)));
}

// Merges whole groups of eight pixels and returns how many pixels it did. A group whose mask
// bytes are all 0 costs one copy.
template <class Mode>
int32_t MergeSse2(const Pixel32* lower, const Pixel32* upper, int32_t count, const uint8_t* mask,
                  Pixel32* out, int32_t opacity) {
    const __m128i opacityLanes = sse2::Lanes(opacity);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // The output is only written, and may be the lower row; the mask is a quarter the bytes.
        lanes::PrefetchAhead(lower, i);
        lanes::PrefetchAhead(upper, i);
        const __m128i maskLanes = LoadMaskLanes(mask + i);
        if (NoneCovered(maskLanes)) {
            sse2::Store4(out + i, sse2::Load4(lower + i));
            sse2::Store4(out + i + 4, sse2::Load4(lower + i + 4));
            continue;
        }
        MergeEightPixels<Mode>(lower + i, upper + i, maskLanes, out + i, opacityLanes);
    }
    return i;
}

}  // namespace quillon::inline QUILLON_ISA

#endif
