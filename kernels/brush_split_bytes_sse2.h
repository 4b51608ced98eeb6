// The SSE2 paint of the brush modes whose c is a formula of each channel (Multiply, Screen,
// Overlay, Hardlight, and Normal) on the pixels' bytes split in place into 16-bit lanes, as the
// AVX2 loop paints: the even bytes (B, R) masked, the odd ones (G, A) shifted down. No widening
// shuffles and no pack, and one weight shuffle per four pixels. (The dividing modes take their
// channel planes, dividing_planes.h, which divide three colour channels per four pixels straight
// from the bytes.)
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "dividing_planes.h"
#include "pair_step_sse2.h"
#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA::sse2 {

// The modes painted this way (the byte modes take their one byte operation before this).
template <class Mode>
concept SplitBytesMode = ChannelColourMode<Mode> && !dividing_planes::DividingPlaneMode<Mode>;

template <bool kOdd>
[[gnu::always_inline]] inline __m128i SplitHalf(__m128i pixels) {
    if constexpr (kOdd) {
        return _mm_srli_epi16(pixels, 8);
    } else {
        return _mm_and_si128(pixels, _mm_set1_epi16(0x00FF));
    }
}

// The pair step's mix term of a half, ((c - d) * w + 128) >> 8 (arithmetic shift), in place in
// the pixels' bytes. The 16-bit lane holds the sum modulo 2^16, whose bits 8..15 are the low
// byte of the shifted term; the new d = d + term lies in 0..255, so adding that byte to d modulo
// 256 gives it exactly, with no carry into the next byte.
template <class Mode, bool kOdd>
[[gnu::always_inline]] inline __m128i SplitMixTerm(__m128i dst, __m128i src, __m128i w) {
    const __m128i rise = ChannelDifferenceLanes<Mode>(SplitHalf<kOdd>(dst), SplitHalf<kOdd>(src));
    const __m128i rounded = _mm_add_epi16(_mm_mullo_epi16(rise, w), _mm_set1_epi16(128));
    if constexpr (kOdd) {
        return _mm_and_si128(rounded, _mm_set1_epi16(int16_t(0xFF00)));
    } else {
        return _mm_srli_epi16(rounded, 8);
    }
}

// The painted bytes of up to four pixels with their packed coverage; the A bytes carry no
// meaning until the new alphas replace them. One half is finished before the other starts, which
// keeps the 32-bit build's eight registers enough for each half's formula.
template <class Mode>
[[gnu::always_inline]] inline __m128i SplitPaintedBytes(__m128i dst, __m128i src,
                                                        __m128i coverage) {
    const __m128i w = LowWordsDoubled(coverage);
    const __m128i even = SplitMixTerm<Mode, false>(dst, src, w);
    return _mm_add_epi8(dst, _mm_or_si128(even, SplitMixTerm<Mode, true>(dst, src, w)));
}

}  // namespace quillon::inline QUILLON_ISA::sse2

#endif
