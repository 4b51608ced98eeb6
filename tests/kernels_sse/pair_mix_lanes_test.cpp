// The pair step's combination in 16-bit lanes is exact: every c, d and weight 0..256, in both
// of its lane forms.
#include <gtest/gtest.h>

#include "pair_step.h"
#include "pair_step_sse2.h"

namespace quillon {
namespace {

TEST(PairMix, FormulaKeepsAlphaAndRoundsWithHalf) {
    EXPECT_EQ(PairMix(MakePixel(0, 0, 0, 17), MakePixel(255, 255, 255, 99), 128),
              MakePixel(128, 128, 128, 17));
    EXPECT_EQ(PairMix(MakePixel(255, 255, 255, 0), MakePixel(0, 0, 0, 0), 128),
              MakePixel(128, 128, 128, 0));
    EXPECT_EQ(PairMix(MakePixel(10, 20, 30, 40), MakePixel(1, 2, 3, 4), 0),
              MakePixel(10, 20, 30, 40));
    EXPECT_EQ(PairMix(MakePixel(10, 20, 30, 40), MakePixel(1, 2, 3, 4), 256),
              MakePixel(1, 2, 3, 40));
}

#if defined(__SSE2__)
// Both halves of a register of destination bytes, so that both ways of forming d * 256 + 128
// are covered.
// Calls check(c, d0, bytes) for every colour c and every run of sixteen destination bytes
// d0..d0 + 15 in one register.
template <class Check>
void ForEveryColourAndDestination(Check&& check) {
    for (int c = 0; c < 256; ++c) {
        for (int d0 = 0; d0 < 256; d0 += 16) {
            alignas(16) uint8_t destination[16];
            for (int k = 0; k < 16; ++k) destination[k] = uint8_t(d0 + k);
            check(c, d0, _mm_load_si128(reinterpret_cast<const __m128i*>(destination)));
        }
    }
}

TEST(PairMixLanes, AgreesWithTheFormulaForEveryOperand) {
    int mismatches = 0;
    for (int weight = 0; weight <= 256; ++weight) {
        const __m128i w = sse2::Lanes(weight);
        ForEveryColourAndDestination([&](int c, int d0, __m128i bytes) {
            alignas(16) uint16_t out[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(out),
                            sse2::PairMixLanes(sse2::WidenLow(bytes), sse2::MixBaseLow(bytes),
                                               sse2::Lanes(c), w));
            _mm_store_si128(reinterpret_cast<__m128i*>(out + 8),
                            sse2::PairMixLanes(sse2::WidenHigh(bytes), sse2::MixBaseHigh(bytes),
                                               sse2::Lanes(c), w));
            for (int k = 0; k < 16; ++k) mismatches += out[k] != PairMixChannel(d0 + k, c, weight);
        });
    }
    EXPECT_EQ(mismatches, 0);
}

// Every weight 0..256, and weights outside that range, whose low 16 bits the lane forms keep.
template <class Check>
void ForEveryWeight(Check&& check) {
    for (int weight = 0; weight <= 256; ++weight) check(weight);
    for (int weight : {-65536, -257, -1, 257, 300, 32767, 32768, 65535, 65536 + 77}) check(weight);
}

// The mix as steps added to the destination's bytes gives the lane form's bytes for every c, d
// and weight 0..256, and for weights outside that range too (the lane form keeps their low 16
// bits, modulo 2^16, and so must the step).
TEST(PairMixSteps, AgreeWithTheLaneFormForEveryOperand) {
    int mismatches = 0;
    const auto check = [&](int weight) {
        const __m128i w = sse2::Lanes(weight);
        ForEveryColourAndDestination([&](int c, int, __m128i bytes) {
            const __m128i colour = sse2::Lanes(c);
            const __m128i low = sse2::WidenLow(bytes), high = sse2::WidenHigh(bytes);
            const __m128i expected =
                sse2::Narrow(sse2::PairMixLanes(low, sse2::MixBaseLow(bytes), colour, w),
                             sse2::PairMixLanes(high, sse2::MixBaseHigh(bytes), colour, w));
            const __m128i stepped =
                sse2::AddPairMixSteps(bytes, sse2::PairMixStep(_mm_sub_epi16(colour, low), w),
                                      sse2::PairMixStep(_mm_sub_epi16(colour, high), w));
            mismatches += _mm_movemask_epi8(_mm_cmpeq_epi8(stepped, expected)) != 0xFFFF;
        });
    };
    ForEveryWeight(check);
    EXPECT_EQ(mismatches, 0);
}

// The byte-difference steps give the lane form's bytes for every c on the difference's side of d
// and every weight: c - d added for a c never below d (here max(d, c)), d - c taken away with
// its own rounding for a c never above d (min(d, c)).
TEST(PairMixSteps, ByteDifferencesAgreeWithTheLaneFormOnEitherSide) {
    int mismatches = 0;
    const auto check = [&](int weight) {
        const __m128i w = sse2::Lanes(weight);
        const lanes::Halves128 weights{w, w};
        ForEveryColourAndDestination([&](int c, int, __m128i bytes) {
            const __m128i colour = sse2::Lanes(c), colourBytes = _mm_set1_epi8(char(c));
            const __m128i low = sse2::WidenLow(bytes), high = sse2::WidenHigh(bytes);
            const auto expected = [&](auto pick) {
                return sse2::Narrow(
                    sse2::PairMixLanes(low, sse2::MixBaseLow(bytes), pick(low, colour), w),
                    sse2::PairMixLanes(high, sse2::MixBaseHigh(bytes), pick(high, colour), w));
            };
            const __m128i rising =
                sse2::BytePairStep<false>(bytes, _mm_subs_epu8(colourBytes, bytes), weights);
            const __m128i falling =
                sse2::BytePairStep<true>(bytes, _mm_subs_epu8(bytes, colourBytes), weights);
            const __m128i risingExpected =
                expected([](__m128i d, __m128i s) { return _mm_max_epi16(d, s); });
            const __m128i fallingExpected =
                expected([](__m128i d, __m128i s) { return _mm_min_epi16(d, s); });
            mismatches += _mm_movemask_epi8(_mm_cmpeq_epi8(rising, risingExpected)) != 0xFFFF;
            mismatches += _mm_movemask_epi8(_mm_cmpeq_epi8(falling, fallingExpected)) != 0xFFFF;
        });
    };
    ForEveryWeight(check);
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace quillon
