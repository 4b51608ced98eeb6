// The weights of a register of pixels spread over the 16-bit lanes of each pixel, in the order
// WidenLow and WidenHigh leave the pixels, for the vector paths: the table's entry for each
// source alpha, or the row's one weight. Only the low 16 bits of a weight reach the lanes.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "row_weights.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

#if defined(__i386__)
// The table entries of four pixels as 32-bit words. i686 has seven general registers: reading
// every alpha of a group before the first table load (what the compiler does with a plain loop)
// spills the indices, so each entry goes into its lane straight from the table, one index live
// at a time. Forced inline: called from the SSE rows' loop otherwise, with its vzeroupper.
[[gnu::always_inline]] inline __m128i TableWords4(TableWeights weights, const Pixel32* source) {
#if defined(__SSE4_1__)
    __m128i words = _mm_cvtsi32_si128(weights(source[0]));
    words = _mm_insert_epi32(words, weights(source[1]), 1);
    words = _mm_insert_epi32(words, weights(source[2]), 2);
    return _mm_insert_epi32(words, weights(source[3]), 3);
#else
    const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(weights(source[0])),
                                           _mm_cvtsi32_si128(weights(source[1])));
    const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(weights(source[2])),
                                            _mm_cvtsi32_si128(weights(source[3])));
    return _mm_unpacklo_epi64(low, high);
#endif
}

// The table entries of a register of pixels as 32-bit words, four by four.
inline __m128i TableWords(TableWeights weights, const Pixel32* source, __m128i) {
    return TableWords4(weights, source);
}
#if defined(__AVX2__)
inline __m256i TableWords(TableWeights weights, const Pixel32* source, __m256i) {
    const __m128i first = TableWords4(weights, source);
    const __m128i second = TableWords4(weights, source + 4);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}
#endif
#endif

// The table is read at the same entries as the scalar path reads it, whatever they hold. Each
// weight goes to a general register and from there to its lanes: faster than storing the
// weights and loading them as one vector (measured), whose load waits for the stores.
inline lanes::Halves128 SpreadPixelWeights(TableWeights weights, const Pixel32* source, __m128i) {
#if defined(__i386__)
    return lanes::SpreadOverPixels(TableWords(weights, source, __m128i{}));
#else
    return sse2::SpreadWeights(weights(source[0]), weights(source[1]), weights(source[2]),
                               weights(source[3]));
#endif
}
#if defined(__AVX2__)
// Eight weights through memory: the compiler loads them into lanes straight from the table, as
// fast as two SSE2 spreads joined (measured), and the vector gather is slower than either.
inline lanes::Halves256 SpreadPixelWeights(TableWeights weights, const Pixel32* source, __m256i) {
#if defined(__i386__)
    return lanes::SpreadOverPixels(TableWords(weights, source, __m256i{}));
#else
    alignas(32) int32_t words[8];
    for (int k = 0; k < 8; ++k) words[k] = weights(source[k]);
    return lanes::SpreadOverPixels(lanes::Load<__m256i>(words));
#endif
}
#endif

template <class V>
inline lanes::Halves<V> SpreadPixelWeights(RowWeight weights, const Pixel32*, V) {
    const V w = lanes::Splat16<V>(weights.weight);
    return {w, w};
}

}  // namespace quillon::inline QUILLON_ISA

#endif
