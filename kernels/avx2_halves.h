// What the merge and brush loops on AVX2 share: eight pixels per 256-bit register, widened to
// 16-bit lanes by unpacking each 128-bit half (pixels 0, 1 | 4, 5 in the low register, 2, 3 |
// 6, 7 in the high one), per-pixel words spread over those lanes by one byte shuffle, and the
// modes' 128-bit lane formulas run on each half. Included only by AVX2 translation units.
#pragma once

#include "isa_namespace.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

namespace quillon::inline QUILLON_ISA::avx2 {

inline __m256i Words(int value) {
    return _mm256_set1_epi32(value);
}
inline __m256i Load8(const uint32_t* words) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
}
inline void Store8(uint32_t* words, __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(words), value);
}

inline __m256i WidenLow(__m256i bytes) {
    return _mm256_unpacklo_epi8(bytes, _mm256_setzero_si256());
}
inline __m256i WidenHigh(__m256i bytes) {
    return _mm256_unpackhi_epi8(bytes, _mm256_setzero_si256());
}
// The inverse of the two widenings (unsigned saturation, which lanes of 0..255 never meet).
inline __m256i Narrow(__m256i low, __m256i high) {
    return _mm256_packus_epi16(low, high);
}

// The low 16 bits of each pixel's 32-bit word in the lanes of that pixel after WidenLow (words
// 0, 1 of each half) or WidenHigh (words 2, 3). With kColourOnly the alpha lanes get 0 (a
// shuffle index with its top bit set clears the byte).
template <bool kColourOnly>
inline __m256i SpreadWordsLow(__m256i words) {
    constexpr char a = kColourOnly ? char(0x80) : 0, b = kColourOnly ? char(0x80) : 1;
    constexpr char c = kColourOnly ? char(0x80) : 4, d = kColourOnly ? char(0x80) : 5;
    return _mm256_shuffle_epi8(
        words, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, a, b, 4, 5, 4, 5, 4, 5, c, d, 0, 1, 0, 1, 0, 1, a,
                                b, 4, 5, 4, 5, 4, 5, c, d));
}
template <bool kColourOnly>
inline __m256i SpreadWordsHigh(__m256i words) {
    constexpr char a = kColourOnly ? char(0x80) : 8, b = kColourOnly ? char(0x80) : 9;
    constexpr char c = kColourOnly ? char(0x80) : 12, d = kColourOnly ? char(0x80) : 13;
    return _mm256_shuffle_epi8(
        words, _mm256_setr_epi8(8, 9, 8, 9, 8, 9, a, b, 12, 13, 12, 13, 12, 13, c, d, 8, 9, 8, 9, 8,
                                9, a, b, 12, 13, 12, 13, 12, 13, c, d));
}

// A formula on 128-bit registers, lane by lane, run on both halves of two 256-bit ones.
template <class Formula>
inline __m256i OnBothHalves(__m256i x, __m256i y, Formula formula) {
    const __m128i low = formula(_mm256_castsi256_si128(x), _mm256_castsi256_si128(y));
    const __m128i high = formula(_mm256_extracti128_si256(x, 1), _mm256_extracti128_si256(y, 1));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Eight pixels' colour bytes with the low bytes of their 32-bit `alphas` as the A bytes.
inline __m256i WithAlphas(__m256i colours, __m256i alphas) {
    return _mm256_or_si256(_mm256_and_si256(colours, Words(0x00FFFFFF)),
                           _mm256_slli_epi32(alphas, 24));
}

}  // namespace quillon::inline QUILLON_ISA::avx2

#endif
