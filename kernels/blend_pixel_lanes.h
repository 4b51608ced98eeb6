// BlendPixel<Mode> on vector lanes, bit for bit: the exact formulas of blend_arithmetic.h, with
// 16-bit lanes holding pixels (B, G, R, A) or 32-bit lanes holding whole pixels, written once
// for every register width (vector_lanes.h). Lanes can exceed 32 767, so every product and sum
// below is kept under 2^16 and taken with the unsigned forms (the low 16 bits of a product, a
// logical shift); the signed compare, min and max only ever see values below 2^15. Each
// rewritten formula says why it is exact, and the kernel tests check every one over its whole
// operand range.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include "blend_arithmetic.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::blend_lanes {

using namespace lanes;
using sse2::Lanes;

// MoveToward: d + (((c - d) * w) >> 8) with an arithmetic shift is (d * (256 - w) + c * w) >> 8
// with a logical one, the numerators being the same integer. The second numerator lies between
// 256 * min(c, d) and 256 * max(c, d), at most 65 280, so its products and sum are exact in
// unsigned 16-bit lanes where (c - d) * w would not fit a signed one. The alpha lane moves
// too; callers replace it.
template <class V>
inline V MoveTowardLanes(V d, V c, V w) {
    const V keep = Sub16(Splat16<V>(256), w);
    return ShiftRight16<8>(Add16(MulLow16(d, keep), MulLow16(c, w)));
}

// x / 255 as (x + 1 + (x >> 8)) >> 8: equal for 0 <= x <= 65 534, and the sum stays below 2^16
// for x <= 65 279. The blend formulas divide at most 255 * 255 + 127 = 65 152.
template <class V>
inline V DivideBy255Lanes(V x) {
    const V sum = Add16(Add16(x, Splat16<V>(1)), ShiftRight16<8>(x));
    return ShiftRight16<8>(sum);
}

// x / n (truncated) for 0 <= x < 2^16 and 1 <= n <= 256, one per 32-bit lane, through one
// single-precision division. Exact in every rounding mode: when n does not divide x, x / n lies
// at least 1/n below the next integer k, and for n < 256 the float k - 1/256 (representable,
// k < 2^16) sits between them, so even an upward rounding stays below k; for n = 256 the
// quotient is exact. Truncating then gives k - 1. n is never 0: nothing divides by zero, and
// only the inexact flag, which hosts leave masked, can be raised.
template <class V>
inline V QuotientLanes32(V x, V n) {
    return DivideAsFloat32(x, n);
}

// The same on 16-bit lanes; quotients above 32 767 come back as 32 767.
template <class V>
inline V QuotientLanes(V x, V n) {
    const V zero = Zero<V>();
    const V low = QuotientLanes32(InterleaveLow16(x, zero), InterleaveLow16(n, zero));
    const V high = QuotientLanes32(InterleaveHigh16(x, zero), InterleaveHigh16(n, zero));
    return PackSigned32(low, high);
}

// B + G + R of whole pixels, one per 32-bit lane.
template <class V>
inline V ColourSumLanes(V pixels) {
    const V byte = Splat32<V>(0xFF);
    const V blue = And(pixels, byte);
    const V green = And(ShiftRight32<8>(pixels), byte);
    const V red = And(ShiftRight32<16>(pixels), byte);
    return Add32(Add32(blue, green), red);
}

// ---- The lane form of each mode: Channels(d, s) on 16-bit lanes of 0..255, or Colour on
// whole pixels. Modes without one (Softlight, the HLS modes) run the scalar definition.

template <class Mode>
struct BlendLanes {};

template <>
struct BlendLanes<modes::Normal> {
    template <class V>
    static V Channels(V, V s) {
        return s;
    }
};
template <>
struct BlendLanes<modes::Multiply> {
    template <class V>
    static V Channels(V d, V s) {
        return DivideBy255Lanes(Add16(MulLow16(d, s), Splat16<V>(127)));
    }
};
template <>
struct BlendLanes<modes::Screen> {
    template <class V>
    static V Channels(V d, V s) {
        const V white = Splat16<V>(255);
        const V product = MulLow16(Sub16(white, d), Sub16(white, s));
        return Sub16(white, DivideBy255Lanes(Add16(product, Splat16<V>(127))));
    }
};
template <>
struct BlendLanes<modes::Add> {
    template <class V>
    static V Channels(V d, V s) {
        return MinSigned16(Add16(d, s), Splat16<V>(255));
    }
};
template <>
struct BlendLanes<modes::Subtract> {
    template <class V>
    static V Channels(V d, V s) {
        return SubSaturate16(d, s);
    }
};
template <>
struct BlendLanes<modes::And> {
    template <class V>
    static V Channels(V d, V s) {
        return And(d, s);
    }
};
template <>
struct BlendLanes<modes::Or> {
    template <class V>
    static V Channels(V d, V s) {
        return Or(d, s);
    }
};
template <>
struct BlendLanes<modes::Xor> {
    template <class V>
    static V Channels(V d, V s) {
        return Xor(d, s);
    }
};
template <>
struct BlendLanes<modes::Brighten> {
    template <class V>
    static V Channels(V d, V s) {
        return MaxSigned16(d, s);
    }
};
template <>
struct BlendLanes<modes::Darken> {
    template <class V>
    static V Channels(V d, V s) {
        return MinSigned16(d, s);
    }
};

// Both branches are computed and one kept. The kept one fits: 2 * d * s <= 2 * 127 * 255 for
// d < 128, and (255 - d) * (255 - s) <= 65 025; the other may wrap and is dropped.
template <>
struct BlendLanes<modes::Overlay> {
    template <class V>
    static V Channels(V d, V s) {
        const V white = Splat16<V>(255);
        const V product = MulLow16(d, s);
        const V dark = ShiftRight16<8>(Add16(product, product));
        const V inverse = MulLow16(Sub16(white, d), Sub16(white, s));
        const V light = Sub16(white, ShiftLeft16<1>(ShiftRight16<8>(inverse)));
        return Select(GreaterSigned16(Splat16<V>(128), d), dark, light);
    }
};

// As Overlay, thresholded on the source: 2 * d * s <= 2 * 255 * 126 for s <= 126, and
// 2 * (255 - d) * (255 - s) <= 2 * 255 * 128 for s >= 127.
template <>
struct BlendLanes<modes::Hardlight> {
    template <class V>
    static V Channels(V d, V s) {
        const V white = Splat16<V>(255);
        const V product = MulLow16(d, s);
        const V dark = ShiftRight16<8>(Add16(product, product));
        const V inverse = MulLow16(Sub16(white, d), Sub16(white, s));
        const V light = Sub16(white, ShiftRight16<8>(Add16(inverse, inverse)));
        return Select(GreaterSigned16(s, Splat16<V>(126)), light, dark);
    }
};

// d * 256 <= 65 280 over s + 1 <= 256; only quotients up to 255 matter.
template <>
struct BlendLanes<modes::Divide> {
    template <class V>
    static V Channels(V d, V s) {
        const V quotient = QuotientLanes(ShiftLeft16<8>(d), Add16(s, Splat16<V>(1)));
        return MinSigned16(quotient, Splat16<V>(255));
    }
};

// d * 255 / (255 - s) where d + s <= 255; that quotient is 0 for d = 0, so the d = 0 case needs
// no lane of its own. Lanes with d + s > 255 take 255, and their divisor is kept at 1 or more.
template <>
struct BlendLanes<modes::ColorDodge> {
    template <class V>
    static V Channels(V d, V s) {
        const V white = Splat16<V>(255);
        const V divisor = MaxSigned16(Sub16(white, s), Splat16<V>(1));
        const V quotient = QuotientLanes(MulLow16(d, white), divisor);
        return Select(GreaterSigned16(Add16(d, s), white), white, quotient);
    }
};

// 255 - (255 - d) * 255 / s where d + s >= 255, so the quotient is at most 255; s = 0 there
// means d = 255, whose zero numerator over the divisor 1 gives the 255 it must.
template <>
struct BlendLanes<modes::ColorBurn> {
    template <class V>
    static V Channels(V d, V s) {
        const V white = Splat16<V>(255);
        const V divisor = MaxSigned16(s, Splat16<V>(1));
        const V quotient = QuotientLanes(MulLow16(Sub16(white, d), white), divisor);
        const V burnt = Sub16(white, quotient);
        return AndNot(GreaterSigned16(white, Add16(d, s)), burnt);
    }
};

// The whole-colour choices on whole pixels; the destination wins a tie.
template <>
struct BlendLanes<modes::Deepen> {
    template <class V>
    static V Colour(V destination, V source) {
        const V takeSource = GreaterSigned32(ColourSumLanes(source), ColourSumLanes(destination));
        return Select(takeSource, source, destination);
    }
};
template <>
struct BlendLanes<modes::Lighten> {
    template <class V>
    static V Colour(V destination, V source) {
        const V takeSource = GreaterSigned32(ColourSumLanes(destination), ColourSumLanes(source));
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

// BlendPixel<Mode> on a register of pixels with one weight per 16-bit lane, spread as
// SpreadOverPixels spreads them. The alpha bytes of the result carry no meaning.
template <class Mode, class V>
requires HasLaneForm<Mode>
inline V BlendPixelLanes(V destination, V source, Halves<V> weight) {
    const V low = WidenLow(destination), high = WidenHigh(destination);
    V blendedLow, blendedHigh;
    if constexpr (ChannelLaneForm<Mode>) {
        blendedLow = BlendLanes<Mode>::Channels(low, WidenLow(source));
        blendedHigh = BlendLanes<Mode>::Channels(high, WidenHigh(source));
    } else {
        const V blended = BlendLanes<Mode>::Colour(destination, source);
        blendedLow = WidenLow(blended);
        blendedHigh = WidenHigh(blended);
    }
    return Narrow(MoveTowardLanes(low, blendedLow, weight.low),
                  MoveTowardLanes(high, blendedHigh, weight.high));
}

}  // namespace quillon::inline QUILLON_ISA::blend_lanes

#endif
