// 16-bit lane helpers for the SSE2 paths: two pixels per register, lanes B, G, R, A each.
// SSE2 has no unsigned 16-bit max or min; the lane modes only compare values 0..255, where the
// signed forms give the same answer.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::sse2 {

inline __m128i Load4(const uint32_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}
inline void Store4(uint32_t* pixels, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}

inline __m128i WidenLow(__m128i bytes) {
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}
inline __m128i WidenHigh(__m128i bytes) {
    return _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
}
inline __m128i Narrow(__m128i low, __m128i high) {
    return _mm_packus_epi16(low, high);
}

inline __m128i Lanes(int value) {
    return _mm_set1_epi16(static_cast<int16_t>(value));
}

// Four per-pixel weights (their low 16 bits) spread over the lanes of two registers: pixels 0
// and 1 in `low`, pixels 2 and 3 in `high`.
using LaneWeights = lanes::Halves128;
// The low 16 bits of one weight in the four lanes of the low half.
inline __m128i WeightLanes(int32_t weight) {
    return _mm_shufflelo_epi16(_mm_cvtsi32_si128(weight), 0);
}
inline LaneWeights SpreadWeights(int32_t w0, int32_t w1, int32_t w2, int32_t w3) {
    return {_mm_unpacklo_epi64(WeightLanes(w0), WeightLanes(w1)),
            _mm_unpacklo_epi64(WeightLanes(w2), WeightLanes(w3))};
}

// Two pixels in the low half of a register; the 8-byte forms need no alignment.
inline __m128i Load2(const uint32_t* pixels) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
}
inline void Store2(uint32_t* pixels, __m128i value) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), value);
}

// Two weights (their low 16 bits) in one 32-bit word, the first in the low half.
inline int32_t WeightPair(int32_t first, int32_t second) {
    return static_cast<int32_t>((uint32_t(first) & 0xFFFF) | uint32_t(second) << 16);
}

// Weights in 16-bit lanes spread over the colour lanes of their pixels, zero in the alpha lanes:
// the 32-bit lanes (w, w) interleaved with (w, 0) give B, G, R = w and A = 0. A zero weight in
// the alpha lanes gives the destination's alpha back from any mix.
inline LaneWeights ColourWeightsLow(__m128i words) {  // pixels of words 0..3
    const __m128i doubled = _mm_unpacklo_epi16(words, words);
    const __m128i single = _mm_unpacklo_epi16(words, _mm_setzero_si128());
    return {_mm_unpacklo_epi32(doubled, single), _mm_unpackhi_epi32(doubled, single)};
}
inline LaneWeights ColourWeightsHigh(__m128i words) {  // pixels of words 4..7
    const __m128i doubled = _mm_unpackhi_epi16(words, words);
    const __m128i single = _mm_unpackhi_epi16(words, _mm_setzero_si128());
    return {_mm_unpacklo_epi32(doubled, single), _mm_unpackhi_epi32(doubled, single)};
}

// The colour-lane weights of four pixels: pixels 0 and 1 in `low`, 2 and 3 in `high`. Two
// weights per general register keep the shuffle units free for the pixels.
inline LaneWeights SpreadColourWeights(int32_t w0, int32_t w1, int32_t w2, int32_t w3) {
    return ColourWeightsLow(_mm_unpacklo_epi32(_mm_cvtsi32_si128(WeightPair(w0, w1)),
                                               _mm_cvtsi32_si128(WeightPair(w2, w3))));
}

// The colour-lane weights of eight pixels, pixels 0..3 and 4..7, sharing the gathering. Forced
// inline: left to itself the compiler called it from the row loop.
struct EightLaneWeights {
    LaneWeights first, second;
};
[[gnu::always_inline]] inline EightLaneWeights SpreadColourWeights8(const int32_t* w) {
    const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(WeightPair(w[0], w[1])),
                                           _mm_cvtsi32_si128(WeightPair(w[2], w[3])));
    const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(WeightPair(w[4], w[5])),
                                            _mm_cvtsi32_si128(WeightPair(w[6], w[7])));
    const __m128i words = _mm_unpacklo_epi64(low, high);
    return {ColourWeightsLow(words), ColourWeightsHigh(words)};
}

// One weight word per pixel (its low 16 bits count) spread over the 16-bit lanes of the pixels
// of one widened half (kHigh: pixels 2, 3 | 6, 7): in B, G and R with 0 in A (kColourOnly), or
// in all four lanes. Each half on its own: spreading both at once keeps the second half alive
// across the first half's work, which on i686 sends it to the stack.
template <bool kHigh, bool kColourOnly>
inline __m128i SpreadHalf(__m128i words) {
    const LaneWeights both =
        kColourOnly ? lanes::SpreadOverColourLanes(words) : lanes::SpreadOverPixels(words);
    return kHigh ? both.high : both.low;
}
// The low word of each 32-bit lane copied into its high word: one word shuffle per 64-bit half.
inline __m128i LowWordsDoubled(__m128i words) {
    constexpr int kLowWord = _MM_SHUFFLE(2, 2, 0, 0);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, kLowWord), kLowWord);
}

#if defined(__AVX2__)
inline __m256i LowWordsDoubled(__m256i words) {
    constexpr int kLowWord = _MM_SHUFFLE(2, 2, 0, 0);
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(words, kLowWord), kLowWord);
}

// One byte shuffle, the same for both 128-bit halves (a control byte of -1 gives 0).
template <bool kHigh, bool kColourOnly>
inline __m256i SpreadHalf(__m256i words) {
    constexpr int8_t p = kHigh ? 8 : 0, q = p + 4;  // the words of the half's two pixels
    constexpr int8_t pa = kColourOnly ? -1 : p, qa = kColourOnly ? -1 : q;
    constexpr int8_t pb = kColourOnly ? -1 : p + 1, qb = kColourOnly ? -1 : q + 1;
    static constexpr int8_t kControl[16] = {p, p + 1, p, p + 1, p, p + 1, pa, pb,
                                            q, q + 1, q, q + 1, q, q + 1, qa, qb};
    return lanes::ShuffleBothHalves(words, kControl);
}
#endif

}  // namespace quillon::inline QUILLON_ISA::sse2

#endif
