// The merge kernels on AVX2, eight pixels per step: coverage, merged alpha and weight with one
// 32-bit lane per pixel, then the mode's blend and the move toward it in 16-bit lanes. Within
// opacities 0..256 every pixel comes out exactly as MergePixel makes it; the reasons are beside
// the steps. Included only by the AVX2 translation unit.
#pragma once

#include "isa_namespace.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

#include "alpha_bytes_lanes.h"
#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::avx2 {

// MergeCoverage of eight pixels, pixel k in 32-bit lane k.
struct MergeCoverage8 {
    __m256i alpha;
    __m256i weight;
};

// From the lower pixels' A bytes and the mask bytes (one per 32-bit lane). The operands sit in
// the low 16 bits of their lanes with zero above, so the 16-bit multiply gives each product
// whole (and 0 above it) as long as it stays below 2^16: mask * opacity <= 255 * 256,
// (255 - a) * t <= 255 * 256 and t * 255 <= 65 280. Sums are taken in 32 bits. Constants are
// avoided where a comparison with zero serves, since the compiler rebuilds each one in the loop:
// t = mask * opacity / 256 + 1 adds the -1 of "mask > 0", 255 - a is the top byte of the
// complemented pixel, and a zero divisor (only where the mask is 0) becomes 1 by subtracting the
// -1 of "newA == 0". The ratio t * 255 / newA is one float division, exact in every rounding
// mode as blend_lanes::QuotientLanes32 explains; its operands and quotients are 0 or at least
// 1/255, never denormal, so flush-to-zero and denormals-are-zero change nothing. Within
// opacities 0..256 the ratio is at most 257, so the table's min(r & 511, 256) is the plain min
// (the exhaustive lane check holds the bound). A zero mask byte gets coverage 0: the merged
// alpha is then the lower alpha and the weight 0, which leave the pixel exactly as it was.
inline MergeCoverage8 MergeCoverageOf8(__m256i mask, __m256i lowerPixels, __m256i opacity) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i coverage = _mm256_sub_epi32(
        _mm256_srli_epi32(_mm256_mullo_epi16(mask, opacity), 8), _mm256_cmpgt_epi32(mask, zero));
    const __m256i lowerAlpha = _mm256_srli_epi32(lowerPixels, 24);
    const __m256i open =
        _mm256_srli_epi32(_mm256_xor_si256(lowerPixels, _mm256_cmpeq_epi32(zero, zero)), 24);
    const __m256i gained = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi16(open, coverage), lanes::Splat32<__m256i>(127)), 8);
    const __m256i alpha = _mm256_add_epi32(lowerAlpha, gained);
    const __m256 numerator =
        _mm256_cvtepi32_ps(_mm256_mullo_epi16(coverage, lanes::Splat32<__m256i>(255)));
    const __m256 divisor =
        _mm256_cvtepi32_ps(_mm256_sub_epi32(alpha, _mm256_cmpeq_epi32(alpha, zero)));
    const __m256i ratio = _mm256_cvttps_epi32(_mm256_div_ps(numerator, divisor));
    const __m256i weight = _mm256_min_epi32(ratio, lanes::Splat32<__m256i>(256));
    return {alpha, weight};
}

// MoveToward as (d * 256 + (c - d) * w) >> 8 with a logical shift: that numerator is
// d * (256 - w) + c * w, between 256 * min(c, d) and 256 * max(c, d), so the 16-bit lane sum,
// exact modulo 2^16, is the numerator itself although (c - d) * w alone leaves the lane; and
// d * 256 + x shifted down by 8 is d + (x >> 8), the arithmetic shift of the definition. The
// alpha lanes move too; the caller replaces them.
inline __m256i MoveTowardLanes(__m256i d, __m256i c, __m256i w) {
    const __m256i step = _mm256_mullo_epi16(_mm256_sub_epi16(c, d), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(d, 8), step), 8);
}

// c of eight pixels in 16-bit lanes, from the mode's lane form at full width.
struct ColourLanes {
    __m256i low, high;
};
template <class Mode>
inline ColourLanes MergeColourLanes(__m256i below, __m256i above) {
    using Lanes = blend_lanes::BlendLanes<Mode>;
    if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
        return {Lanes::Channels(lanes::WidenLow(below), lanes::WidenLow(above)),
                Lanes::Channels(lanes::WidenHigh(below), lanes::WidenHigh(above))};
    } else {
        const __m256i c = Lanes::Colour(below, above);
        return {lanes::WidenLow(c), lanes::WidenHigh(c)};
    }
}

template <class Mode>
inline void MergeEightPixels(const Pixel32* lower, const Pixel32* upper, __m256i mask, Pixel32* out,
                             __m256i opacity) {
    const __m256i below = lanes::Load<__m256i>(lower), above = lanes::Load<__m256i>(upper);
    const MergeCoverage8 cover = MergeCoverageOf8(mask, below, opacity);
    const ColourLanes c = MergeColourLanes<Mode>(below, above);
    const lanes::Halves256 weight = lanes::SpreadOverPixels(cover.weight);
    const __m256i low = MoveTowardLanes(lanes::WidenLow(below), c.low, weight.low);
    const __m256i high = MoveTowardLanes(lanes::WidenHigh(below), c.high, weight.high);
    lanes::Store(out, lanes::WithAlphaBytes(lanes::Narrow(low, high), cover.alpha));
}

// Merges whole groups of eight pixels and returns how many pixels it did. A group whose mask
// bytes are all 0 costs one copy.
template <class Mode>
int32_t MergeLoop(const Pixel32* lower, const Pixel32* upper, int32_t count, const uint8_t* mask,
                  Pixel32* out, int32_t opacity) {
    const __m256i opacityWords = lanes::Splat32<__m256i>(opacity);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // The output is only written, and may be the lower row; the mask is a quarter the bytes.
        lanes::PrefetchAhead(lower, i);
        lanes::PrefetchAhead(upper, i);
        const __m128i maskBytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i));
        if (_mm_testz_si128(maskBytes, maskBytes)) {
            lanes::Store(out + i, lanes::Load<__m256i>(lower + i));
            continue;
        }
        MergeEightPixels<Mode>(lower + i, upper + i, _mm256_cvtepu8_epi32(maskBytes), out + i,
                               opacityWords);
    }
    return i;
}

}  // namespace quillon::inline QUILLON_ISA::avx2

#endif
