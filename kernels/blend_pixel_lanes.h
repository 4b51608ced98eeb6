// BlendPixel<Mode> on SSE2 lanes, bit for bit: the exact formulas of blend_arithmetic.h, with
// eight 16-bit lanes holding two pixels (B, G, R, A) or four 32-bit lanes holding four pixels.
// Lanes can exceed 32 767, so every product and sum below is kept under 2^16 and taken with the
// unsigned forms (pmullw keeps the low 16 bits, psrlw is logical); the signed compare, min and
// max only ever see values below 2^15. Each rewritten formula says why it is exact, and the
// kernel tests check every one over its whole operand range.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "blend_arithmetic.h"
#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA::blend_lanes {

using sse2::Lanes;

// Lane by lane: a where `when` is all ones, b where it is zero.
inline __m128i Select(__m128i when, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(when, a), _mm_andnot_si128(when, b));
}

// MoveToward: d + (((c - d) * w) >> 8) with an arithmetic shift is (d * (256 - w) + c * w) >> 8
// with a logical one, the numerators being the same integer. The second numerator lies between
// 256 * min(c, d) and 256 * max(c, d), at most 65 280, so its products and sum are exact in
// unsigned 16-bit lanes where (c - d) * w would not fit a signed one. The alpha lane moves
// too; callers replace it.
inline __m128i MoveTowardLanes(__m128i d, __m128i c, __m128i w) {
    const __m128i keep = _mm_sub_epi16(Lanes(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_mullo_epi16(c, w)), 8);
}

// x / 255 as (x + 1 + (x >> 8)) >> 8: equal for 0 <= x <= 65 534, and the sum stays below 2^16
// for x <= 65 279. The blend formulas divide at most 255 * 255 + 127 = 65 152.
inline __m128i DivideBy255Lanes(__m128i x) {
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(x, Lanes(1)), _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(sum, 8);
}

// x / n (truncated) for 0 <= x < 2^16 and 1 <= n <= 256, one per 32-bit lane, through one
// single-precision division. Exact in every rounding mode: when n does not divide x, x / n lies
// at least 1/n below the next integer k, and for n < 256 the float k - 1/256 (representable,
// k < 2^16) sits between them, so even an upward rounding stays below k; for n = 256 the
// quotient is exact. Truncating then gives k - 1. n is never 0: nothing divides by zero, and
// only the inexact flag, which hosts leave masked, can be raised.
inline __m128i QuotientLanes32(__m128i x, __m128i n) {
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(x), _mm_cvtepi32_ps(n)));
}

// The same on 16-bit lanes; quotients above 32 767 come back as 32 767.
inline __m128i QuotientLanes(__m128i x, __m128i n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = QuotientLanes32(_mm_unpacklo_epi16(x, zero), _mm_unpacklo_epi16(n, zero));
    const __m128i high = QuotientLanes32(_mm_unpackhi_epi16(x, zero), _mm_unpackhi_epi16(n, zero));
    return _mm_packs_epi32(low, high);
}

// B + G + R of four pixels, one per 32-bit lane.
inline __m128i ColourSumLanes(__m128i pixels) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i blue = _mm_and_si128(pixels, byte);
    const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 8), byte);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(pixels, 16), byte);
    return _mm_add_epi32(_mm_add_epi32(blue, green), red);
}

// ---- The lane form of each mode: Channels(d, s) on 16-bit lanes of 0..255, or Colour on
// four whole pixels. Modes without one (Softlight, the HLS modes) run the scalar definition.

template <class Mode>
struct BlendLanes {};

template <>
struct BlendLanes<modes::Normal> {
    static __m128i Channels(__m128i, __m128i s) { return s; }
};
template <>
struct BlendLanes<modes::Multiply> {
    static __m128i Channels(__m128i d, __m128i s) {
        return DivideBy255Lanes(_mm_add_epi16(_mm_mullo_epi16(d, s), Lanes(127)));
    }
};
template <>
struct BlendLanes<modes::Screen> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i white = Lanes(255);
        const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(white, d), _mm_sub_epi16(white, s));
        return _mm_sub_epi16(white, DivideBy255Lanes(_mm_add_epi16(product, Lanes(127))));
    }
};
template <>
struct BlendLanes<modes::Add> {
    static __m128i Channels(__m128i d, __m128i s) {
        return _mm_min_epi16(_mm_add_epi16(d, s), Lanes(255));
    }
};
template <>
struct BlendLanes<modes::Subtract> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_subs_epu16(d, s); }
};
template <>
struct BlendLanes<modes::And> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_and_si128(d, s); }
};
template <>
struct BlendLanes<modes::Or> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_or_si128(d, s); }
};
template <>
struct BlendLanes<modes::Xor> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_xor_si128(d, s); }
};
template <>
struct BlendLanes<modes::Brighten> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_max_epi16(d, s); }
};
template <>
struct BlendLanes<modes::Darken> {
    static __m128i Channels(__m128i d, __m128i s) { return _mm_min_epi16(d, s); }
};

// Both branches are computed and one kept. The kept one fits: 2 * d * s <= 2 * 127 * 255 for
// d < 128, and (255 - d) * (255 - s) <= 65 025; the other may wrap and is dropped.
template <>
struct BlendLanes<modes::Overlay> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i white = Lanes(255);
        const __m128i product = _mm_mullo_epi16(d, s);
        const __m128i dark = _mm_srli_epi16(_mm_add_epi16(product, product), 8);
        const __m128i inverse = _mm_mullo_epi16(_mm_sub_epi16(white, d), _mm_sub_epi16(white, s));
        const __m128i light = _mm_sub_epi16(white, _mm_slli_epi16(_mm_srli_epi16(inverse, 8), 1));
        return Select(_mm_cmplt_epi16(d, Lanes(128)), dark, light);
    }
};

// As Overlay, thresholded on the source: 2 * d * s <= 2 * 255 * 126 for s <= 126, and
// 2 * (255 - d) * (255 - s) <= 2 * 255 * 128 for s >= 127.
template <>
struct BlendLanes<modes::Hardlight> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i white = Lanes(255);
        const __m128i product = _mm_mullo_epi16(d, s);
        const __m128i dark = _mm_srli_epi16(_mm_add_epi16(product, product), 8);
        const __m128i inverse = _mm_mullo_epi16(_mm_sub_epi16(white, d), _mm_sub_epi16(white, s));
        const __m128i light =
            _mm_sub_epi16(white, _mm_srli_epi16(_mm_add_epi16(inverse, inverse), 8));
        return Select(_mm_cmpgt_epi16(s, Lanes(126)), light, dark);
    }
};

// d * 256 <= 65 280 over s + 1 <= 256; only quotients up to 255 matter.
template <>
struct BlendLanes<modes::Divide> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i quotient = QuotientLanes(_mm_slli_epi16(d, 8), _mm_add_epi16(s, Lanes(1)));
        return _mm_min_epi16(quotient, Lanes(255));
    }
};

// d * 255 / (255 - s) where d + s <= 255; that quotient is 0 for d = 0, so the d = 0 case needs
// no lane of its own. Lanes with d + s > 255 take 255, and their divisor is kept at 1 or more.
template <>
struct BlendLanes<modes::ColorDodge> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i white = Lanes(255);
        const __m128i divisor = _mm_max_epi16(_mm_sub_epi16(white, s), Lanes(1));
        const __m128i quotient = QuotientLanes(_mm_mullo_epi16(d, white), divisor);
        return Select(_mm_cmpgt_epi16(_mm_add_epi16(d, s), white), white, quotient);
    }
};

// 255 - (255 - d) * 255 / s where d + s >= 255, so the quotient is at most 255; s = 0 there
// means d = 255, whose zero numerator over the divisor 1 gives the 255 it must.
template <>
struct BlendLanes<modes::ColorBurn> {
    static __m128i Channels(__m128i d, __m128i s) {
        const __m128i white = Lanes(255);
        const __m128i divisor = _mm_max_epi16(s, Lanes(1));
        const __m128i quotient =
            QuotientLanes(_mm_mullo_epi16(_mm_sub_epi16(white, d), white), divisor);
        const __m128i burnt = _mm_sub_epi16(white, quotient);
        return _mm_andnot_si128(_mm_cmplt_epi16(_mm_add_epi16(d, s), white), burnt);
    }
};

// The whole-colour choices on four pixels; the destination wins a tie.
template <>
struct BlendLanes<modes::Deepen> {
    static __m128i Colour(__m128i destination, __m128i source) {
        const __m128i takeSource =
            _mm_cmpgt_epi32(ColourSumLanes(source), ColourSumLanes(destination));
        return Select(takeSource, source, destination);
    }
};
template <>
struct BlendLanes<modes::Lighten> {
    static __m128i Colour(__m128i destination, __m128i source) {
        const __m128i takeSource =
            _mm_cmpgt_epi32(ColourSumLanes(destination), ColourSumLanes(source));
        return Select(takeSource, source, destination);
    }
};

template <class Mode>
concept ChannelLaneForm = requires(__m128i v) {
    BlendLanes<Mode>::Channels(v, v);
};
template <class Mode>
concept PixelLaneForm = requires(__m128i v) {
    BlendLanes<Mode>::Colour(v, v);
};
template <class Mode>
concept HasLaneForm = ChannelLaneForm<Mode> || PixelLaneForm<Mode>;

// BlendPixel<Mode> on four pixels with one weight per 16-bit lane (pixels 0 and 1 in
// `weight.low`, 2 and 3 in `weight.high`). The alpha bytes of the result carry no meaning.
template <class Mode>
requires HasLaneForm<Mode>
inline __m128i BlendPixelLanes(__m128i destination, __m128i source, sse2::LaneWeights weight) {
    using sse2::WidenHigh, sse2::WidenLow;
    const __m128i low = WidenLow(destination), high = WidenHigh(destination);
    __m128i blendedLow, blendedHigh;
    if constexpr (ChannelLaneForm<Mode>) {
        blendedLow = BlendLanes<Mode>::Channels(low, WidenLow(source));
        blendedHigh = BlendLanes<Mode>::Channels(high, WidenHigh(source));
    } else {
        const __m128i blended = BlendLanes<Mode>::Colour(destination, source);
        blendedLow = WidenLow(blended);
        blendedHigh = WidenHigh(blended);
    }
    return sse2::Narrow(MoveTowardLanes(low, blendedLow, weight.low),
                        MoveTowardLanes(high, blendedHigh, weight.high));
}

}  // namespace quillon::inline QUILLON_ISA::blend_lanes

#endif
