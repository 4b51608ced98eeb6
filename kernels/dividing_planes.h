// The pair step of the dividing modes on channel planes: each of B, G and R of the pixels in a
// register of its own, one pixel per 32-bit lane, taken straight from the pixels' bytes. The
// float division needs 32-bit lanes; widened to 16 bits and then to 32, the pixels would fill
// four registers per four pixels, the alpha lanes dividing for nothing, and every half-step
// costs an interleave and, in two-operand code, a copy and a zero register. Three planes take
// three divisions, and the weights, one per pixel, serve all three without being spread.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include "blend_arithmetic.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::dividing_planes {

// Single-precision lanes beside the integer ones, written once for both register widths.
#define QUILLON_FLOAT_LANES(bits, prefix)                    \
    inline __m##bits ToFloat(__m##bits##i v) {               \
        return prefix##_cvtepi32_ps(v);                      \
    }                                                        \
    inline __m##bits##i Truncated(__m##bits v) {             \
        return prefix##_cvttps_epi32(v);                     \
    }                                                        \
    inline __m##bits Scaled(__m##bits v, float factor) {     \
        return prefix##_mul_ps(v, prefix##_set1_ps(factor)); \
    }                                                        \
    inline __m##bits Raised(__m##bits v, float offset) {     \
        return prefix##_add_ps(v, prefix##_set1_ps(offset)); \
    }                                                        \
    inline __m##bits Quotient(__m##bits x, __m##bits n) {    \
        return prefix##_div_ps(x, n);                        \
    }                                                        \
    inline __m##bits AtMost(__m##bits v, float limit) {      \
        return prefix##_min_ps(v, prefix##_set1_ps(limit));  \
    }
QUILLON_FLOAT_LANES(128, _mm)
#if defined(__AVX2__)
QUILLON_FLOAT_LANES(256, _mm256)
#endif
#undef QUILLON_FLOAT_LANES

// Byte kChannel (0: B, 1: G, 2: R) of each pixel left in its place, the rest of its 32-bit lane
// 0: the byte times 2^(8 * kChannel), one mask from the pixels' bytes.
template <int kChannel>
constexpr int32_t kChannelMask = 0xFF << (8 * kChannel);
template <int kChannel, class V>
[[gnu::always_inline]] inline V ChannelInPlace(V pixels) {
    return lanes::And(pixels, lanes::Splat32<V>(kChannelMask<kChannel>));
}

// Each mode as a quotient q = (a * kScale) / (b + kOffset) of a byte a of the destination and a
// byte b of the source (b + kOffset is never 0), and c - d from a and min(q, 255): q - a where a
// is d (kRises), a - q where a is 255 - d.
template <class Mode>
struct DividingPlanes {};

// c = min(d * 256 / (s + 1), 255).
template <>
struct DividingPlanes<modes::Divide> {
    static constexpr float kScale = 256, kOffset = 1;
    static constexpr bool kRises = true;
    template <class V>
    static V Dividend(V d) {
        return d;
    }
    template <class V>
    static V Divisor(V s) {
        return s;
    }
};

// c = min(d * 255 / max(255 - s, 1), 255) (blend_pixel_lanes.h says why one clamp serves).
template <>
struct DividingPlanes<modes::ColorDodge> {
    static constexpr float kScale = 255, kOffset = 0;
    static constexpr bool kRises = true;
    template <class V>
    static V Dividend(V d) {
        return d;
    }
    template <class V>
    static V Divisor(V s) {
        return lanes::MaxBytes(lanes::Xor(s, lanes::Splat8<V>(0xFF)), lanes::Splat8<V>(1));
    }
};

// c = 255 - min((255 - d) * 255 / max(s, 1), 255), so c - d = (255 - d) - min(q, 255).
template <>
struct DividingPlanes<modes::ColorBurn> {
    static constexpr float kScale = 255, kOffset = 0;
    static constexpr bool kRises = false;
    template <class V>
    static V Dividend(V d) {
        return lanes::Xor(d, lanes::Splat8<V>(0xFF));
    }
    template <class V>
    static V Divisor(V s) {
        return lanes::MaxBytes(s, lanes::Splat8<V>(1));
    }
};

template <class Mode>
concept DividingPlaneMode = requires {
    DividingPlanes<Mode>::kRises;
};

// min(q, 255) of one channel, truncated, from the dividend's and the divisor's bytes. Both
// operands keep the channel's byte in its place, so both carry the same power of two, which
// leaves their quotient as it is: a * kScale times 2^(8 * kChannel) has the 16 significant bits
// of a * kScale (a whole number below 2^16) and converts and multiplies exactly, as does the
// divisor with its offset; no operand is a denormal. The quotient is then exact in every rounding
// mode (blend_pixel_lanes.h, QuotientLanes32), and min(q, 255) before the truncation is the
// truncated quotient clamped, 255 being whole.
template <class Mode, int kChannel, class V>
[[gnu::always_inline]] inline V ClampedQuotient(V dividendBytes, V divisorBytes) {
    using Planes = DividingPlanes<Mode>;
    constexpr float kPlace = float(1 << (8 * kChannel));
    auto n = ToFloat(ChannelInPlace<kChannel>(divisorBytes));
    if constexpr (Planes::kOffset != 0) n = Raised(n, Planes::kOffset * kPlace);
    const auto x = Scaled(ToFloat(ChannelInPlace<kChannel>(dividendBytes)), Planes::kScale);
    return Truncated(AtMost(Quotient(x, n), 255));
}

// c - d from the quotients and dividends, exact modulo 2^16 in each 16-bit word.
template <class Mode, class V>
[[gnu::always_inline]] inline V Difference(V quotients, V dividends) {
    return DividingPlanes<Mode>::kRises ? lanes::Sub16(quotients, dividends)
                                        : lanes::Sub16(dividends, quotients);
}

// The pair step's result bytes for the pixels dst and src, with each pixel's weight in both
// 16-bit words of its 32-bit lane. B and R share a register, B in the low word and R in the high
// one (a = d & 0xFF00FF, or its complement), so one multiply, one rounding and one shift give
// both steps in their bytes: ((c - d) * w + 128) mod 2^16 >> 8 per word, as the widened pair
// step has it (pair_step_sse2.h). G's step is the upper byte of its low word, in its place
// already once the rest is masked off. The alpha bytes take no step.
template <class Mode, class V>
[[gnu::always_inline]] inline V PairStepBytes(V dst, V src, V weights) {
    using Planes = DividingPlanes<Mode>;
    using namespace lanes;
    const V dividend = Planes::Dividend(dst);
    const V divisor = Planes::Divisor(src);
    const V blueRed = And(dividend, Splat32<V>(0x00FF00FF));
    const V green = ShiftRight32<8>(ChannelInPlace<1>(dividend));
    const V quotientBlue = ClampedQuotient<Mode, 0>(dividend, divisor);
    const V quotientGreen = ClampedQuotient<Mode, 1>(dividend, divisor);
    const V quotientRed = ClampedQuotient<Mode, 2>(dividend, divisor);
    const V quotientsBlueRed = Or(quotientBlue, ShiftLeft32<16>(quotientRed));
    const V rounding = Splat16<V>(128);
    const V stepsBlueRed = ShiftRight16<8>(
        Add16(MulLow16(Difference<Mode>(quotientsBlueRed, blueRed), weights), rounding));
    const V stepGreen =
        And(Add16(MulLow16(Difference<Mode>(quotientGreen, green), weights), rounding),
            Splat32<V>(0xFF00));
    return AddBytes(dst, Or(stepsBlueRed, stepGreen));
}

}  // namespace quillon::inline QUILLON_ISA::dividing_planes

#endif
