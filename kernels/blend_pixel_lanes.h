// BlendPixel<Mode> on vector lanes, bit for bit: the exact formulas of blend_arithmetic.h, with
// 16-bit lanes holding pixels (B, G, R, A) or 32-bit lanes holding whole pixels, written once
// for every register width (vector_lanes.h). Lanes can exceed 32 767, so every product and sum
// below is kept under 2^16 and taken with the unsigned forms (the low or high 16 bits of a product,
// a logical shift); the signed compare, min and max only ever see values below 2^15. Each rewritten
// formula says why it is exact, and the kernel tests check every one over its whole operand range.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include "blend_arithmetic.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::blend_lanes {

using namespace lanes;
using sse2::Lanes;

// kValue in every 16-bit lane of a loop's step. With AVX2 on i686 it goes behind an empty asm
// the compiler cannot see into, so a loop computes it once and reads it from the stack as an
// operand: left visible, it is rebuilt from a general register at every step (three
// instructions each), as eight vector registers cannot hold every constant of a loop.
template <class V>
[[gnu::always_inline]] inline V Kept(V value) {
#if defined(__i386__) && defined(__AVX2__)
    asm("" : "+x"(value));
#endif
    return value;
}
template <int kValue, class V>
[[gnu::always_inline]] inline V Constant16() {
    return Kept(Splat16<V>(kValue));
}

// MoveToward: d + (((c - d) * w) >> 8) with an arithmetic shift is (d * 256 + (c - d) * w) >> 8
// with a logical one, the numerators being the same integer. That numerator lies between
// 256 * min(c, d) and 256 * max(c, d), at most 65 280, so its value modulo 2^16, which 16-bit
// lanes give whatever (c - d) * w wraps to, is the whole of it. d << 8 needs no constant, and
// the arithmetic is the same modulo 2^16 as d * (256 - w) + c * w for any lane values. The
// alpha lane moves too; callers replace it.
template <class V>
inline V MoveTowardLanes(V d, V c, V w) {
    return ShiftRight16<8>(Add16(ShiftLeft16<8>(d), MulLow16(Sub16(c, d), w)));
}

// x / 255 for every 16-bit x: 255 * 32 897 is 2^23 + 127, so x * 32 897 / 2^23 exceeds x / 255
// by x * 127 / (255 * 2^23), under the 1 / 255 that x / 255 lies below the next whole number
// for x < 2^23 / 127.
template <class V>
inline V DivideBy255Lanes(V x) {
    return ShiftRight16<7>(MulHighUnsigned16(x, Splat16<V>(0x8081)));
}

// (p + 127) / 255 for products p <= 255 * 255: with t = p + 128, that is (t + (t >> 8)) >> 8
// (the rounded p / 255, never a tie as 255 is odd), and t * 257 >> 16 is the same number, the
// low byte of t / 256 adding less than one to a whole numerator. One multiply-high, no shifts.
template <class V>
inline V RoundedDivideBy255Lanes(V product) {
    return MulHighUnsigned16(Add16(product, Constant16<128, V>()), Constant16<257, V>());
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

// The same for the low word of each 32-bit lane alone, the high words coming out 0: one division
// per 32-bit lane rather than two, for a caller that never uses the high words' c (the merge's
// G and A half, where A takes weight 0). The pack saturates as above; the interleave puts each
// quotient back in its low word.
template <class V>
inline V LowWordQuotientLanes(V x, V n) {
    const V lowWords = Splat32<V>(0xFFFF);
    const V quotient = QuotientLanes32(And(x, lowWords), And(n, lowWords));
    return InterleaveLow16(PackSigned32(quotient, quotient), Zero<V>());
}

// The quotient of a dividing mode's lanes: every lane, or only the low words of the 32-bit lanes.
template <bool kLowWordsOnly, class V>
[[gnu::always_inline]] inline V DividingQuotient(V x, V n) {
    if constexpr (kLowWordsOnly) {
        return LowWordQuotientLanes(x, n);
    } else {
        return QuotientLanes(x, n);
    }
}

// B + G + R of whole pixels, one per 32-bit lane, summed by multiply-adds: each 16-bit half
// of a lane takes part of the sum (at most 510, so the signed products and sums are exact) and
// one multiply-add by 1 joins the halves. With byte multiply-adds, B + G and R + 0 * A; with
// SSE2 alone, B and R masked in place plus G moved up beside R.
template <class V>
inline V ColourSumLanes(V pixels) {
#if defined(__AVX2__)
    const V halves = MulAddBytes(pixels, Splat32<V>(0x00010101));
#else
    const V greenHigh = ShiftLeft32<16>(ShiftRight16<8>(pixels));
    const V halves = Add32(And(pixels, Splat32<V>(0x00FF00FF)), greenHigh);
#endif
    return MulAddPairs16(halves, Splat16<V>(1));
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
        return RoundedDivideBy255Lanes(MulLow16(d, s));
    }
};
// 255 - ((255 - d) * (255 - s) + 127) / 255 is d + s - (d * s + 127) / 255: the numerator is
// 255 * (255 - d - s) + d * s + 127, and the whole multiple of 255 leaves the quotient intact.
template <>
struct BlendLanes<modes::Screen> {
    template <class V>
    static V Channels(V d, V s) {
        return Sub16(Add16(d, s), RoundedDivideBy255Lanes(MulLow16(d, s)));
    }
};
// Modes whose c is never below d (Add, Or, Brighten) give c - d as a byte, and those whose c is
// never above d (Subtract, And, Darken) give d - c: taken on the pixels' bytes before they are
// widened (RisingBytes, FallingBytes). For Add, the saturating byte sum less d.
template <>
struct BlendLanes<modes::Add> {
    template <class V>
    static V Channels(V d, V s) {
        return MinSigned16(Add16(d, s), Splat16<V>(255));
    }
    template <class V>
    static V RisingBytes(V d, V s) {
        return SubBytes(AddSaturateBytes(d, s), d);
    }
};
template <>
struct BlendLanes<modes::Subtract> {
    template <class V>
    static V Channels(V d, V s) {
        return SubSaturate16(d, s);
    }
    // d - max(d - s, 0) is min(d, s).
    template <class V>
    static V FallingBytes(V d, V s) {
        return MinBytes(d, s);
    }
};
template <>
struct BlendLanes<modes::And> {
    template <class V>
    static V Channels(V d, V s) {
        return And(d, s);
    }
    // d - (d & s) is the bits of d that s lacks.
    template <class V>
    static V FallingBytes(V d, V s) {
        return AndNot(s, d);
    }
};
template <>
struct BlendLanes<modes::Or> {
    template <class V>
    static V Channels(V d, V s) {
        return Or(d, s);
    }
    // (d | s) - d is the bits of s that d lacks.
    template <class V>
    static V RisingBytes(V d, V s) {
        return AndNot(d, s);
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
    // max(d, s) - d is s - d where s is above d, else 0.
    template <class V>
    static V RisingBytes(V d, V s) {
        return SubSaturateBytes(s, d);
    }
};
template <>
struct BlendLanes<modes::Darken> {
    template <class V>
    static V Channels(V d, V s) {
        return MinSigned16(d, s);
    }
    // d - min(d, s) is d - s where d is above s, else 0.
    template <class V>
    static V FallingBytes(V d, V s) {
        return SubSaturateBytes(d, s);
    }
};

// 255 in the lanes where mask is all ones, 0 in the others. With AVX2 on i686 an and with the
// kept constant leaves the ports of the shifts and shuffles, which bound the Overlay and
// Hardlight steps there (SSE rows about 5 % faster); elsewhere the shift is as fast or faster
// (native Hardlight at AVX2 lost 2 % with the and, the i686 SSE2 merge and brush rows 3 %).
template <class V>
[[gnu::always_inline]] inline V FlipWhere(V mask) {
#if defined(__i386__) && defined(__AVX2__)
    return And(mask, Constant16<255, V>());
#else
    return ShiftRight16<8>(mask);
#endif
}

// Overlay and Hardlight pick, lane by lane, 2 * d * s / 256 or 255 - 2 * (255 - d) *
// (255 - s) / 256 (Overlay halving before it doubles). 255 - x is x ^ 255 for x <= 255, so one
// multiply serves both branches: the flipped lanes multiply (d ^ 255) * (s ^ 255) and flip the
// result back. Each product fits 16 bits unsigned (at most 255 * 255), and 2 * p / 256 is
// p >> 7.
template <class V>
inline V FlippedProductOver128(V d, V s, V flip) {
    return ShiftRight16<7>(MulLow16(Xor(d, flip), Xor(s, flip)));
}

// Thresholded on the destination; the light branch halves its product before it doubles it,
// so it takes (p >> 8) << 1, which is (p & 0xFF00) >> 7 (p <= 255 * 255 fits the lane): the
// flip's complement clears that byte's low bits in the light lanes and none in the dark ones,
// where p >> 7 is the whole product over 128. One operation in place of taking bit 7 of d and
// joining it in, and one shift fewer on the ports the shifts and shuffles share (on i686 about
// 5 % at both levels, natively 3 %). (The threshold is left visible to the compiler: kept
// behind the asm it cost the plain and SSE rows more than it gained the merge rows.)
template <>
struct BlendLanes<modes::Overlay> {
    template <class V>
    static V Channels(V d, V s) {
        const V flip = FlipWhere(GreaterSigned16(d, Splat16<V>(127)));
        const V product = MulLow16(Xor(d, flip), Xor(s, flip));
        return Xor(ShiftRight16<7>(AndNot(flip, product)), flip);
    }
};

// Thresholded on the source at 127: the light branch gives 255 - ((255 - d) * (255 - s)) >> 7
// whole, and at s = 127 that is d.
template <>
struct BlendLanes<modes::Hardlight> {
    template <class V>
    static V Channels(V d, V s) {
        const V flip = FlipWhere(GreaterSigned16(s, Constant16<126, V>()));
        return Xor(FlippedProductOver128(d, s, flip), flip);
    }
};

// kValue in every 16-bit lane as a multiplier. On i686 it is hidden from the compiler, which
// would otherwise turn the multiply into a copy, a shift and a subtraction (three instructions
// where one multiply by a constant read from memory does).
template <int kValue, class V>
[[gnu::always_inline]] inline V Multiplier16() {
    V value = Splat16<V>(kValue);
#if defined(__i386__)
    asm("" : "+x"(value));
#endif
    return value;
}

// d * 256 <= 65 280 over s + 1 <= 256; only quotients up to 255 matter.
template <>
struct BlendLanes<modes::Divide> {
    template <class V, bool kLowWordsOnly = false>
    static V Channels(V d, V s) {
        const V quotient =
            DividingQuotient<kLowWordsOnly>(ShiftLeft16<8>(d), Add16(s, Constant16<1, V>()));
        return MinSigned16(quotient, Constant16<255, V>());
    }
};

// d * 255 / (255 - s) where d + s <= 255, at most 255 there and 0 for d = 0, so the d = 0 case
// needs no lane of its own. Where d + s > 255 the quotient exceeds 255 (d > 255 - s, and
// 255 / (255 - s) >= 1), so one clamp gives those lanes their 255; s = 255 divides by 1.
template <>
struct BlendLanes<modes::ColorDodge> {
    template <class V, bool kLowWordsOnly = false>
    static V Channels(V d, V s) {
        const V white = Constant16<255, V>();
        const V divisor = MaxSigned16(Xor(s, white), Constant16<1, V>());
        return MinSigned16(DividingQuotient<kLowWordsOnly>(MulLow16(d, white), divisor), white);
    }
};

// 255 - (255 - d) * 255 / s where d + s >= 255, so the quotient is at most 255; s = 0 there
// means d = 255, whose zero numerator over the divisor 1 gives the 255 it must. Where
// d + s < 255 the quotient exceeds 255 (255 - d > s), so 255 less it, floored at 0, gives those
// lanes their 0.
template <>
struct BlendLanes<modes::ColorBurn> {
    template <class V, bool kLowWordsOnly = false>
    static V Channels(V d, V s) {
        const V white = Constant16<255, V>();
        const V divisor = MaxSigned16(s, Constant16<1, V>());
        const V numerator = MulLow16(Xor(d, white), Multiplier16<255, V>());
        const V quotient = DividingQuotient<kLowWordsOnly>(numerator, divisor);
        return SubSaturate16(white, quotient);
    }
};

// The whole-colour choices on whole pixels; the destination wins a tie. TakesSource is the
// choice alone (all ones where the source's colour is taken), for callers that fold more bits
// of the source into the same selection.
template <>
struct BlendLanes<modes::Deepen> {
    template <class V>
    static V TakesSource(V destination, V source) {
        return GreaterSigned32(ColourSumLanes(source), ColourSumLanes(destination));
    }
    template <class V>
    static V Colour(V destination, V source) {
        return SelectByMask(TakesSource(destination, source), source, destination);
    }
};
template <>
struct BlendLanes<modes::Lighten> {
    template <class V>
    static V TakesSource(V destination, V source) {
        return GreaterSigned32(ColourSumLanes(destination), ColourSumLanes(source));
    }
    template <class V>
    static V Colour(V destination, V source) {
        return SelectByMask(TakesSource(destination, source), source, destination);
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
// A channel lane form that can divide the low words of the 32-bit lanes alone.
template <class Mode>
concept LowWordChannelLaneForm = requires(__m128i v) {
    BlendLanes<Mode>::template Channels<__m128i, true>(v, v);
};
// A pixel form whose colour is one of its two inputs, chosen per pixel.
template <class Mode>
concept PixelChoiceForm = PixelLaneForm<Mode> && requires(__m128i v) {
    BlendLanes<Mode>::TakesSource(v, v);
};
template <class Mode>
concept HasLaneForm = ChannelLaneForm<Mode> || PixelLaneForm<Mode>;

}  // namespace quillon::inline QUILLON_ISA::blend_lanes

#endif
