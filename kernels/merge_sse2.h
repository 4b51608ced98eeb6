// The mask bytes of the merge step on 128-bit registers: eight pixels, two registers of four.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif
#if defined(__SSE4_1__)
#include <smmintrin.h>
#endif

#include <cstdint>
#include <cstring>

namespace quillon::inline QUILLON_ISA::merge_lanes {

// The eight mask bytes of a pair with those of the two registers interleaved, mask k of the
// first register in byte 2k and mask k of the second in byte 2k + 1, and zeros above.
inline __m128i MaskBytesOfPair(const uint8_t* mask, __m128i /*width*/) {
    int32_t first, second;
    std::memcpy(&first, mask, 4);
    std::memcpy(&second, mask + 4, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(first), _mm_cvtsi32_si128(second));
}

// The interleaved mask bytes as 16-bit lanes.
inline __m128i MaskWordsOfPair(__m128i maskBytes, __m128i /*width*/) {
    return _mm_unpacklo_epi8(maskBytes, _mm_setzero_si128());
}

// Whether every mask byte of a pair is 0; tested in the vector register, so i686 needs no
// 64-bit compare.
inline bool NoneCovered(__m128i maskBytes) {
#if defined(__SSE4_1__)
    return _mm_testz_si128(maskBytes, maskBytes);
#else
    return _mm_movemask_epi8(_mm_cmpeq_epi8(maskBytes, _mm_setzero_si128())) == 0xFFFF;
#endif
}

// The high 16 bits of the unsigned products, lane by lane.
inline __m128i MulHighUnsigned16(__m128i a, __m128i b) {
    return _mm_mulhi_epu16(a, b);
}

// The low 16 bits of each 32-bit lane, with 0 above.
inline __m128i LowWords(__m128i words) {
#if defined(__SSE4_1__)
    return _mm_blend_epi16(words, _mm_setzero_si128(), 0xAA);
#else
    return _mm_and_si128(words, _mm_set1_epi32(0xFFFF));
#endif
}

// The low 16 bits of each 32-bit lane of `low`, whose high 16 bits are 0, with the high 16
// bits of `high`.
inline __m128i WithHighWordsOf(__m128i low, __m128i high) {
#if defined(__SSE4_1__)
    return _mm_blend_epi16(low, high, 0xAA);
#else
    return _mm_or_si128(low, _mm_andnot_si128(_mm_set1_epi32(0xFFFF), high));
#endif
}

// The low word of each 32-bit lane, whose high word is 0, in both of its words: one byte
// shuffle where the unit has it, a shift and an OR otherwise.
inline __m128i LowWordInBoth(__m128i lanes) {
#if defined(__SSSE3__)
    const __m128i lowWordTwice = _mm_set_epi8(13, 12, 13, 12, 9, 8, 9, 8, 5, 4, 5, 4, 1, 0, 1, 0);
    return _mm_shuffle_epi8(lanes, lowWordTwice);
#else
    return _mm_or_si128(lanes, _mm_slli_epi32(lanes, 16));
#endif
}

}  // namespace quillon::inline QUILLON_ISA::merge_lanes

#endif
