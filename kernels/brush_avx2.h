// The brush kernels on AVX2, four pairs per step: coverage, new alpha and weight with one
// 32-bit lane per pixel, then the pair step's mix (pair_step_sse2.h) in 16-bit lanes. Each pixel
// keeps the formula of a pair position, and every step gives exactly what CoverageOf and the
// pair step give; the reasons are beside the steps. Included only by the AVX2 unit.
#pragma once

#include "isa_namespace.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

#include "alpha_bytes_lanes.h"
#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "sse_lane_modes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::avx2 {

struct Coverage8 {
    __m256i alpha;   // a' of pixel k in 32-bit lane k
    __m256i weight;  // w likewise
};

// m = clamp(trunc(v * strength / 256), 0, 256) with the product's low 32 bits (the same for
// signed and unsigned operands); the arithmetic shift differs from the truncating division
// only for negative products, which the clamp takes to 0 either way. a' = a + ((255 - a) * m +
// 127) >> 8, the sum at most 65 407. w = 256 * m / (a' + 1) in single precision, truncated: the
// operands are exact floats, a quotient that is not whole lies at least 1 / 256 from every
// integer while the division errs by at most 2^-15 in any rounding mode, and operands and
// quotients are 0 or at least 2^-8, never denormal, so neither the rounding mode nor
// flush-to-zero or denormals-are-zero change the result. No operand is zero, invalid or large,
// so a host that unmasks those exceptions meets none of them.
inline Coverage8 CoverageOf8(__m256i pixels, __m256i mask, __m256i strength) {
    const __m256i product = _mm256_mullo_epi32(mask, strength);
    const __m256i m =
        _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(product, 8), _mm256_setzero_si256()),
                         lanes::Splat32<__m256i>(256));
    const __m256i alpha = _mm256_srli_epi32(pixels, 24);
    const __m256i grown =
        _mm256_mullo_epi16(_mm256_sub_epi32(lanes::Splat32<__m256i>(255), alpha), m);
    const __m256i newAlpha = _mm256_add_epi32(
        alpha, _mm256_srli_epi32(_mm256_add_epi32(grown, lanes::Splat32<__m256i>(127)), 8));
    const __m256 numerator = _mm256_cvtepi32_ps(_mm256_slli_epi32(m, 8));
    const __m256 divisor =
        _mm256_cvtepi32_ps(_mm256_add_epi32(newAlpha, lanes::Splat32<__m256i>(1)));
    return {newAlpha, _mm256_cvttps_epi32(_mm256_div_ps(numerator, divisor))};
}

// c of the pair step for eight pixels, as the loaded bytes: the shared scalar formula per
// pixel, out of line for the modes where the SSE2 loop measured that to pay.
template <class Mode>
inline __m256i PairColours(const Pixel32* destination, const Pixel32* source) {
    alignas(32) Pixel32 blended[8];
    if constexpr (sse2::kColourOutOfLine<Mode>) {
        sse2::PairColoursOutOfLine<Mode, 8>(destination, source, blended);
    } else {
        sse2::PairColours<Mode, 8>(destination, source, blended);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(blended));
}

// Mode is the pair step's mode (brush::Paint<...>::Pair).
template <class Mode>
inline void PaintEightPixels(Pixel32* destination, const Pixel32* source, const int32_t* mask,
                             __m256i strength) {
    const __m256i dst = lanes::Load<__m256i>(destination), src = lanes::Load<__m256i>(source);
    const Coverage8 coverage = CoverageOf8(dst, lanes::Load<__m256i>(mask), strength);
    const __m256i dLow = lanes::WidenLow(dst), dHigh = lanes::WidenHigh(dst);
    __m256i cLow, cHigh;
    if constexpr (PairLaneMode<Mode>) {
        cLow = Mode::Lanes(dLow, lanes::WidenLow(src));
        cHigh = Mode::Lanes(dHigh, lanes::WidenHigh(src));
    } else if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
        // A pair takes the shared formula here, which the shared lane form gives exactly.
        cLow = blend_lanes::BlendLanes<Mode>::Channels(dLow, lanes::WidenLow(src));
        cHigh = blend_lanes::BlendLanes<Mode>::Channels(dHigh, lanes::WidenHigh(src));
    } else if constexpr (blend_lanes::PixelLaneForm<Mode>) {
        const __m256i c = blend_lanes::BlendLanes<Mode>::Colour(dst, src);
        cLow = lanes::WidenLow(c);
        cHigh = lanes::WidenHigh(c);
    } else {
        const __m256i c = PairColours<Mode>(destination, source);
        cLow = lanes::WidenLow(c);
        cHigh = lanes::WidenHigh(c);
    }
    const lanes::Halves256 weight = lanes::SpreadOverColourLanes(coverage.weight);
    const __m256i low = sse2::PairMixLanes(dLow, sse2::MixBaseLow(dst), cLow, weight.low);
    const __m256i high = sse2::PairMixLanes(dHigh, sse2::MixBaseHigh(dst), cHigh, weight.high);
    lanes::Store(destination, lanes::WithAlphaBytes(lanes::Narrow(low, high), coverage.alpha));
}

// Paints whole groups of eight paired pixels and returns how many it did (an even number).
template <class Paint>
int32_t BrushLoop(int32_t count, Pixel32* destination, const Pixel32* source, const int32_t* mask,
                  int32_t strength) {
    const __m256i strengthWords = lanes::Splat32<__m256i>(strength);
    const int32_t paired = PairedPixels(count);
    int32_t i = 0;
    for (; i + 8 <= paired; i += 8) {
        lanes::PrefetchAhead(destination, i);
        lanes::PrefetchAhead(source, i);
        lanes::PrefetchAhead(reinterpret_cast<const uint32_t*>(mask), i);
        PaintEightPixels<typename Paint::Pair>(destination + i, source + i, mask + i,
                                               strengthWords);
    }
    return i;
}

}  // namespace quillon::inline QUILLON_ISA::avx2

#endif
