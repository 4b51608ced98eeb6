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

// Single-precision lanes beside the integer ones, at either register width.
inline __m128 ToFloat(__m128i v) {
    return _mm_cvtepi32_ps(v);
}
inline __m128i Truncated(__m128 v) {
    return _mm_cvttps_epi32(v);
}
inline __m128 Scaled(__m128 v, float factor) {
    return _mm_mul_ps(v, _mm_set1_ps(factor));
}
inline __m128 Raised(__m128 v, float offset) {
    return _mm_add_ps(v, _mm_set1_ps(offset));
}
inline __m128 Quotient(__m128 x, __m128 n) {
    return _mm_div_ps(x, n);
}
inline __m128 AtMost(__m128 v, float limit) {
    return _mm_min_ps(v, _mm_set1_ps(limit));
}
inline __m128i Sub32(__m128i a, __m128i b) {
    return _mm_sub_epi32(a, b);
}
inline __m128i MaxBytes(__m128i a, __m128i b) {
    return _mm_max_epu8(a, b);
}
#if defined(__AVX2__)
inline __m256 ToFloat(__m256i v) {
    return _mm256_cvtepi32_ps(v);
}
inline __m256i Truncated(__m256 v) {
    return _mm256_cvttps_epi32(v);
}
inline __m256 Scaled(__m256 v, float factor) {
    return _mm256_mul_ps(v, _mm256_set1_ps(factor));
}
inline __m256 Raised(__m256 v, float offset) {
    return _mm256_add_ps(v, _mm256_set1_ps(offset));
}
inline __m256 Quotient(__m256 x, __m256 n) {
    return _mm256_div_ps(x, n);
}
inline __m256 AtMost(__m256 v, float limit) {
    return _mm256_min_ps(v, _mm256_set1_ps(limit));
}
inline __m256i Sub32(__m256i a, __m256i b) {
    return _mm256_sub_epi32(a, b);
}
inline __m256i MaxBytes(__m256i a, __m256i b) {
    return _mm256_max_epu8(a, b);
}
#endif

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
        return MaxBytes(lanes::Xor(s, lanes::Splat8<V>(0xFF)), lanes::Splat8<V>(1));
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
        return MaxBytes(s, lanes::Splat8<V>(1));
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
