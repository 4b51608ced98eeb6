// Coverage, new alpha and weight of four brush pixels at once, for the SSE2 path. Every step
// gives exactly what CoverageOf gives for each pixel; the reasons are beside the steps.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA::sse2 {

// The low 32 bits of each mask value times the strength: the same bits for signed and unsigned
// operands, so the unsigned 32 x 32 -> 64 multiply of SSE2 serves.
inline __m128i MaskProducts(__m128i mask, int32_t strength) {
    const __m128i factor = _mm_set1_epi32(strength);
    const __m128i even = _mm_mul_epu32(mask, factor);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(mask, 32), factor);
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// One widened half of 16-bit lanes: lanes 0..3 or 4..7 as 32-bit words.
template <bool kHigh>
inline __m128i WordsOf(__m128i lanes16) {
    const __m128i zero = _mm_setzero_si128();
    return kHigh ? _mm_unpackhi_epi16(lanes16, zero) : _mm_unpacklo_epi16(lanes16, zero);
}

// The packed coverage of the four pixels of one half of m and a' (16-bit lanes).
//
// w = 256 * m / (a' + 1) in single precision, truncated. 256 * m <= 65,536 and the divisor
// q <= 256 are exact floats, and the quotient is at most 256. A quotient that is not whole
// lies at least 1 / q >= 2^-8 from every integer, while the division errs by at most one
// unit in the last place (2^-15 at 256) in any rounding mode, so truncation gives the
// integer quotient. Operands and quotients are 0 or at least 2^-8, never denormal, so
// flush-to-zero and denormals-are-zero change nothing either. No operand is zero, invalid or
// large, so a host that unmasks the zero-divide, invalid or overflow exceptions meets none of
// them here.
template <bool kHigh>
[[gnu::always_inline]] inline __m128i PackedHalf(__m128i m, __m128i newAlpha) {
    const __m128 numerator = _mm_cvtepi32_ps(_mm_slli_epi32(WordsOf<kHigh>(m), 8));
    const __m128 divisor = _mm_cvtepi32_ps(WordsOf<kHigh>(_mm_add_epi16(newAlpha, Lanes(1))));
    const __m128i w = _mm_cvttps_epi32(_mm_div_ps(numerator, divisor));
    return _mm_or_si128(w, _mm_slli_epi32(WordsOf<kHigh>(newAlpha), 24));
}

// The coverage of eight pixels, pixels 0..3 in low and 4..7 in high, each one word per pixel: w
// in its low 16 bits and a' in its top byte. The loop carries these registers from the step
// that works them out to the steps that paint with them; the lane arithmetic up to the
// division serves all eight pixels at once.
struct PackedCoverage8 {
    __m128i low, high;
};

// m clamped and a' in 16-bit lanes, from the packed quotients v * strength >> 8 and the old
// alphas. The arithmetic shift differs from the truncating division only for negative products,
// which the clamp takes to 0 either way; the saturating pack keeps the order of the values, so
// clamping the packed lanes clamps the quotients. a' = a + ((255 - a) * m + 127) >> 8; the sum
// is at most 255 * 256 + 127 = 65,407, which the unsigned lane holds.
struct CoverageWords {
    __m128i m, newAlpha;
};
[[gnu::always_inline]] inline CoverageWords CoverageWordsOf(__m128i quotients, __m128i alpha) {
    const __m128i m = _mm_min_epi16(_mm_max_epi16(quotients, _mm_setzero_si128()), Lanes(256));
    const __m128i grown = _mm_mullo_epi16(_mm_sub_epi16(Lanes(255), alpha), m);
    return {m, _mm_add_epi16(alpha, _mm_srli_epi16(_mm_add_epi16(grown, Lanes(127)), 8))};
}
inline __m128i MaskQuotients(__m128i mask, int32_t strength) {
    return _mm_srai_epi32(MaskProducts(mask, strength), 8);
}

// dst* hold the pixels (their old alphas are read), mask* their mask values. Forced inline:
// left to itself the compiler called the coverage from the brush loop, which cost that loop
// about 15 %.
[[gnu::always_inline]] inline PackedCoverage8 CoverageOf8(__m128i dstLow, __m128i dstHigh,
                                                          __m128i maskLow, __m128i maskHigh,
                                                          int32_t strength) {
    const CoverageWords words = CoverageWordsOf(
        _mm_packs_epi32(MaskQuotients(maskLow, strength), MaskQuotients(maskHigh, strength)),
        _mm_packs_epi32(_mm_srli_epi32(dstLow, 24), _mm_srli_epi32(dstHigh, 24)));
    return {PackedHalf<false>(words.m, words.newAlpha), PackedHalf<true>(words.m, words.newAlpha)};
}

// The same for four pixels, in lanes 0..3.
[[gnu::always_inline]] inline __m128i CoverageOf4(__m128i dst, __m128i mask, int32_t strength) {
    const __m128i zero = _mm_setzero_si128();
    const CoverageWords words =
        CoverageWordsOf(_mm_packs_epi32(MaskQuotients(mask, strength), zero),
                        _mm_packs_epi32(_mm_srli_epi32(dst, 24), zero));
    return PackedHalf<false>(words.m, words.newAlpha);
}

// The weights of a packed coverage, spread over a half's lanes only when the pair step mixes
// that half (HalfOf, found beside the type): pixels 0, 1 fill the low half, 2, 3 the high one,
// w in all four lanes of each. The A lanes mix with a weight too, but the new alphas replace
// what they give.
struct PackedWeights {
    __m128i coverage;
};
template <bool kHigh>
inline __m128i HalfOf(const PackedWeights& weights) {
    if constexpr (kHigh) {
        const __m128i pairs = _mm_shufflehi_epi16(weights.coverage, _MM_SHUFFLE(2, 2, 0, 0));
        return _mm_unpackhi_epi16(pairs, pairs);
    } else {
        const __m128i pairs = _mm_shufflelo_epi16(weights.coverage, _MM_SHUFFLE(2, 2, 0, 0));
        return _mm_unpacklo_epi16(pairs, pairs);
    }
}

// Each pixel's weight in both words of its 32-bit lane, for the modes that mix channel planes.
inline __m128i PixelWeights(const PackedWeights& weights) {
    return LowWordsDoubled(weights.coverage);
}

// The painted colours with the new alphas of a packed coverage in the A bytes, so that one store
// writes both: no byte stores behind the vector store. ((c ^ v) & mask) ^ v takes c's bits under
// the mask and v's elsewhere, with no register copies in the two-operand forms.
inline __m128i WithNewAlphas(__m128i colours, __m128i coverage) {
    const __m128i colourBits =
        _mm_and_si128(_mm_xor_si128(colours, coverage), _mm_set1_epi32(int32_t(kColourMask)));
    return _mm_xor_si128(colourBits, coverage);
}

}  // namespace quillon::inline QUILLON_ISA::sse2

#endif
