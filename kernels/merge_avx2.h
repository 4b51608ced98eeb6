// The mask bytes of the merge step on 256-bit registers: sixteen pixels, two registers of
// eight. Included only by the AVX2 translation unit's kernels.
#pragma once

#include "isa_namespace.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

namespace quillon::inline QUILLON_ISA::merge_lanes {

// The sixteen mask bytes of a pair as they lie in the row.
inline __m128i MaskBytesOfPair(const uint8_t* mask, __m256i /*width*/) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
}

// Mask k of the first register in word 2k and mask k of the second in word 2k + 1: one byte
// shuffle of the bytes in both halves, since pixels 0..3 of each register are in the low half
// and 4..7 in the high one. A control byte of -1 gives 0.
inline __m256i MaskWordsOfPair(__m128i maskBytes, __m256i /*width*/) {
    alignas(32) static constexpr int8_t kInterleave[32] = {
        0, -1, 8,  -1, 1, -1, 9,  -1, 2, -1, 10, -1, 3, -1, 11, -1,
        4, -1, 12, -1, 5, -1, 13, -1, 6, -1, 14, -1, 7, -1, 15, -1};
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(maskBytes),
                               _mm256_load_si256(reinterpret_cast<const __m256i*>(kInterleave)));
}

// The high 16 bits of the unsigned products, lane by lane.
inline __m256i MulHighUnsigned16(__m256i a, __m256i b) {
    return _mm256_mulhi_epu16(a, b);
}

// The low 16 bits of each 32-bit lane, with 0 above.
inline __m256i LowWords(__m256i words) {
    return _mm256_blend_epi16(words, _mm256_setzero_si256(), 0xAA);
}

// The low 16 bits of each 32-bit lane of `low` with the high 16 bits of `high`.
inline __m256i WithHighWordsOf(__m256i low, __m256i high) {
    return _mm256_blend_epi16(low, high, 0xAA);
}

// The low word of each 32-bit lane, whose high word is 0, in both of its words.
inline __m256i LowWordInBoth(__m256i lanes) {
    const __m256i lowWordTwice =
        _mm256_set_epi8(13, 12, 13, 12, 9, 8, 9, 8, 5, 4, 5, 4, 1, 0, 1, 0, 13, 12, 13, 12, 9, 8, 9,
                        8, 5, 4, 5, 4, 1, 0, 1, 0);
    return _mm256_shuffle_epi8(lanes, lowWordTwice);
}

}  // namespace quillon::inline QUILLON_ISA::merge_lanes

#endif
