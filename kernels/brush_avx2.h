// The brush kernels on AVX2, four pairs per step: coverage, new alpha and weight with one
// 32-bit lane per pixel, then the pair step's mix on the pixels' bytes split into 16-bit lanes
// in place (no widening shuffles, no pack). Each pixel keeps the formula of a pair position, and
// every step gives exactly what CoverageOf and the pair step give; the reasons are beside the
// steps. Included only by the AVX2 unit.
#pragma once

#include "isa_namespace.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "brush_byte_colour.h"
#include "brush_coverage_ahead.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "sse_lane_modes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::avx2 {

struct Coverage8 {
    __m256i alpha;        // a' of pixel k in 32-bit lane k
    __m256i minusWeight;  // -w likewise, the sign the mix wants
};

// m = clamp(trunc(v * strength / 256), 0, 256) with the product's low 32 bits (the same for
// signed and unsigned operands); the arithmetic shift differs from the truncating division
// only for negative products, which the clamp takes to 0 either way. a' = a + ((255 - a) * m +
// 127) >> 8, the sum at most 65 407.
//
// -w = m / -((a' + 1) / 256) in single precision, truncated. The divisor is built from its bits:
// a' under the exponent of 2^15 is 2^15 + a' / 256, and subtracting it from 2^15 - 1 / 256 is
// exact (the two lie within a factor of 2), so no conversion is needed and no rounding happens.
// Scaling by a power of 2 and the sign change leave the quotient's rounding as it was for
// 256 * m / (a' + 1): it is a whole number, or at least 1 / 256 from every whole number while
// the division errs by at most 2^-15 in any rounding mode, so truncation gives -w. Operands and
// quotients are 0 or at least 2^-8 in size, never denormal, so flush-to-zero and
// denormals-are-zero change nothing; no operand is zero, invalid or large, so a host that
// unmasks those exceptions meets none of them. (m = 0 gives -0, truncated to 0.)
inline Coverage8 CoverageOf8(__m256i pixels, __m256i mask, __m256i strength) {
    using namespace lanes;
    const __m256i product = _mm256_mullo_epi32(mask, strength);
    const __m256i m =
        _mm256_min_epi32(_mm256_max_epi32(ShiftRightArithmetic32<8>(product), Zero<__m256i>()),
                         Splat32<__m256i>(256));
    const __m256i alpha = ShiftRight32<24>(pixels);
    // 255 in both halves of each word (the byte mask of SplitBytes, one constant fewer to hold):
    // the high half of the product is 255 * 0.
    const __m256i grown = MulLow16(Sub16(Splat16<__m256i>(0x00FF), alpha), m);
    const __m256i newAlpha = Add32(alpha, ShiftRight32<8>(Add32(grown, Splat32<__m256i>(127))));
    constexpr int32_t kExponentOf2To15 = 0x47000000;
    const __m256 scaledNewAlpha =
        _mm256_castsi256_ps(Or(newAlpha, Splat32<__m256i>(kExponentOf2To15)));
    const __m256 minusDivisor =
        _mm256_sub_ps(_mm256_set1_ps(32768.0f - 1.0f / 256), scaledNewAlpha);
    const __m256 quotient = _mm256_div_ps(_mm256_cvtepi32_ps(m), minusDivisor);
    return {newAlpha, _mm256_cvttps_epi32(quotient)};
}

// c of the pair step for eight pixels, as the loaded bytes: the shared scalar formula per
// pixel, out of line for the modes where the SSE2 loop measured that to pay.
template <class Mode>
inline __m256i PairColours(const Pixel32* destination, const Pixel32* source) {
    alignas(32) Pixel32 blended[8];
    if constexpr (sse2::kColourOutOfLine<Mode>) {
        sse2::PairColoursOutOfLine<Mode, 8>(destination, source, blended);
    } else {
        sse2::PairColours<Mode, 8>(destination, source, blended);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(blended));
}

// The bytes of whole pixels in 16-bit lanes without moving them across lanes: the even bytes
// (B, R) masked, the odd ones (G, A) shifted down. Each lane holds a channel 0..255 as the
// widened lanes do, only in another order, and every lane formula works lane by lane.
template <bool kOdd>
inline __m256i ByteHalf(__m256i pixels) {
    if constexpr (kOdd) {
        return lanes::ShiftRight16<8>(pixels);
    } else {
        return lanes::And(pixels, lanes::Splat16<__m256i>(0x00FF));
    }
}
struct ByteLanes {
    __m256i even, odd;
};
inline ByteLanes SplitBytes(__m256i pixels) {
    return {ByteHalf<false>(pixels), ByteHalf<true>(pixels)};
}

// The pair step's mix, new d = (c * w + d * (256 - w) + 128) >> 8 = d + ((c - d) * w + 128) >> 8
// (arithmetic shift), in each lane through the rounding high multiply: (x * y + 2^14) >> 15 of
// x = d - c (-255..255) and y = -128 * w (-32 768..0, which a 16-bit lane holds where +128 * w
// would not) is exactly that rounded term. The terms of the even bytes are added to the pixels
// as they are, those of the odd bytes one byte up: every sum is a channel 0..255, so no carry
// crosses a byte, and the 16-bit sums keep the bytes in place. The A bytes carry no meaning
// (their lanes mix with a weight too) until the new alphas replace them.
//
// The coverage comes packed in one register, as the loop carries it from step to step: -128 w in
// the low half of each pixel's word and a' in its top byte.
inline __m256i PackedCoverage(const Coverage8& coverage) {
    using namespace lanes;
    return _mm256_blend_epi16(ShiftLeft32<7>(coverage.minusWeight), ShiftLeft32<24>(coverage.alpha),
                              0xAA);
}

// y of a packed coverage: the low half of each word into both halves, in both 128-bit halves
// of the register (the whole 32-byte control, which the shuffle reads from memory where
// registers are short).
inline __m256i WeightLanes(__m256i packedCoverage) {
    alignas(32) static constexpr int8_t kBothHalves[32] = {
        0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13,  //
        0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13};
    return _mm256_shuffle_epi8(packedCoverage, lanes::Load<__m256i>(kBothHalves));
}

// The rounded mix term of one byte half from its d - c, in place in the pixels' bytes.
template <bool kOdd>
inline __m256i MixTerm(__m256i fall, __m256i y) {
    const __m256i term = _mm256_mulhrs_epi16(fall, y);
    return kOdd ? lanes::ShiftLeft16<8>(term) : term;
}

// The mix of eight pixels, fall.template operator()<kOdd>() giving d - c of a byte half. On
// i686 one half is finished before the other starts: with eight vector registers the long lane
// forms' values were otherwise spilled between the two (measured); on x86-64 that order only
// slowed the schedule.
template <class Fall>
[[gnu::always_inline]] inline __m256i MixHalves(__m256i dst, __m256i packedCoverage, Fall&& fall) {
    using namespace lanes;
    const __m256i y = WeightLanes(packedCoverage);
#if defined(__i386__)
    const __m256i even = Add16(dst, MixTerm<false>(fall.template operator()<false>(), y));
    const __m256i mixed = Add16(even, MixTerm<true>(fall.template operator()<true>(), y));
#else
    const __m256i evenFall = fall.template operator()<false>();
    const __m256i oddFall = fall.template operator()<true>();
    const __m256i mixed = Add16(Add16(dst, MixTerm<false>(evenFall, y)), MixTerm<true>(oddFall, y));
#endif
    return _mm256_blendv_epi8(mixed, packedCoverage, Splat32<__m256i>(int32_t(0xFF000000)));
}
inline __m256i MixSplitBytes(__m256i dst, const ByteLanes& fall, __m256i packedCoverage) {
    return MixHalves(dst, packedCoverage, [&]<bool kOdd>() { return kOdd ? fall.odd : fall.even; });
}

// The modes whose c is a formula of each channel lane (the byte modes take their one byte
// operation on whole pixels instead). Mode is the pair step's mode (brush::Paint<...>::Pair).
template <class Mode>
concept ChannelFallMode = !brush::ByteColourMode<Mode> && sse2::ChannelColourMode<Mode>;

// c of a byte half's lanes. The odd half holds G in the low word of each pixel and A in the
// high one, whose c the new alpha replaces: a dividing mode divides the G words alone there,
// one division per pixel where the whole half took two.
template <class Mode, bool kOdd>
[[gnu::always_inline]] inline __m256i HalfColourLanes(__m256i d, __m256i s) {
    if constexpr (kOdd && blend_lanes::LowWordChannelLaneForm<Mode>) {
        return blend_lanes::BlendLanes<Mode>::template Channels<__m256i, true>(d, s);
    } else {
        return sse2::ChannelColourLanes<Mode>(d, s);
    }
}

// c of eight pixels as whole bytes, for the other modes.
template <class Mode>
inline __m256i WholeColours(const Pixel32* destination, const Pixel32* source, __m256i dst,
                            __m256i src) {
    if constexpr (brush::ByteColourMode<Mode>) {
        return brush::ByteColourOf<Mode>::Of(dst, src);
    } else if constexpr (blend_lanes::PixelLaneForm<Mode>) {
        return blend_lanes::BlendLanes<Mode>::Colour(dst, src);
    } else {
        return PairColours<Mode>(destination, source);
    }
}

// Eight pixels painted with their packed coverage, new alphas in place.
template <class Mode>
[[gnu::always_inline]] inline __m256i Painted(const Pixel32* destination, const Pixel32* source,
                                              __m256i dst, __m256i src, __m256i packedCoverage) {
    using lanes::Sub16;
    if constexpr (ChannelFallMode<Mode>) {
        // A pair takes the shared formula here, which the shared lane form gives exactly.
        return MixHalves(dst, packedCoverage, [&]<bool kOdd>() {
            const __m256i d = ByteHalf<kOdd>(dst);
            return Sub16(d, HalfColourLanes<Mode, kOdd>(d, ByteHalf<kOdd>(src)));
        });
    } else {
        const __m256i c = WholeColours<Mode>(destination, source, dst, src);
        return MixHalves(dst, packedCoverage, [&]<bool kOdd>() {
            return Sub16(ByteHalf<kOdd>(dst), ByteHalf<kOdd>(c));
        });
    }
}

// The packed coverage of `groups` groups of eight pixels. A function of its own, as the paint
// of a run is: each loop then has the registers to itself, where in one body the 32-bit build
// read most of both loops' constants from the stack in every step.
[[gnu::noinline]] inline void CoverageRun(const Pixel32* destination, const int32_t* mask,
                                          int32_t strength, int32_t groups, __m256i* coverage) {
    const __m256i strengthWords = lanes::Splat32<__m256i>(strength);
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t first = 8 * g;
        lanes::PrefetchAhead(destination, first);
        lanes::PrefetchAhead(reinterpret_cast<const uint32_t*>(mask), first);
        coverage[g] =
            PackedCoverage(CoverageOf8(lanes::Load<__m256i>(destination + first),
                                       lanes::Load<__m256i>(mask + first), strengthWords));
    }
}

// Paints `groups` groups of eight pixels with their packed coverage.
template <class Mode>
[[gnu::noinline]] void PaintRun(Pixel32* destination, const Pixel32* source,
                                const __m256i* coverage, int32_t groups) {
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t first = 8 * g;
        lanes::PrefetchAhead(source, first);
        const __m256i dst = brush::Opaque(lanes::Load<__m256i>(destination + first));
        const __m256i src = brush::Opaque(lanes::Load<__m256i>(source + first));
        lanes::Store(destination + first, Painted<Mode>(destination + first, source + first, dst,
                                                        src, brush::Opaque(coverage[g])));
    }
}

// Paints whole groups of eight paired pixels and returns how many it did (an even number).
template <class Paint>
int32_t BrushLoop(int32_t count, Pixel32* destination, const Pixel32* source, const int32_t* mask,
                  int32_t strength) {
    return brush::PaintInRuns<8, 32, __m256i>(
        PairedPixels(count),
        [&](int32_t first, int32_t groups, __m256i* coverage) {
            CoverageRun(destination + first, mask + first, strength, groups, coverage);
        },
        [&](int32_t first, int32_t groups, const __m256i* coverage) {
            PaintRun<typename Paint::Pair>(destination + first, source + first, coverage, groups);
        });
}

}  // namespace quillon::inline QUILLON_ISA::avx2

#endif
