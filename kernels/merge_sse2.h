// The mask bytes of the merge step on 128-bit registers: eight pixels, two registers of four.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>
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

}  // namespace quillon::inline QUILLON_ISA::merge_lanes

#endif
