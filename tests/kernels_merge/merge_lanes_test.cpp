// The lane arithmetic of the merge vector path over the whole range of its operands: each
// rewritten formula and rounding shortcut gives the scalar definition's value everywhere.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <emmintrin.h>

#include <array>
#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "host_float_states.h"
#include "lane_checks_avx2.h"
#include "merge_family.h"
#include "merge_sse2.h"
#include "processor_levels.h"

namespace quillon {
namespace {

using namespace blend_lanes;

std::array<uint16_t, 8> Words(__m128i lanes) {
    std::array<uint16_t, 8> words;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words.data()), lanes);
    return words;
}

std::array<uint32_t, 4> Dwords(__m128i lanes) {
    std::array<uint32_t, 4> dwords;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dwords.data()), lanes);
    return dwords;
}

__m128i EightFrom(int first) {
    return _mm_setr_epi16(short(first), short(first + 1), short(first + 2), short(first + 3),
                          short(first + 4), short(first + 5), short(first + 6), short(first + 7));
}

TEST(MergeLanes, MoveTowardAgreesForEveryChannelPairAndWeight) {
    for (int w = 0; w <= 256; ++w) {
        for (int d = 0; d < 256; ++d) {
            for (int first = 0; first < 256; first += 8) {
                const auto moved = Words(MoveTowardLanes(Lanes(d), EightFrom(first), Lanes(w)));
                for (int k = 0; k < 8; ++k) {
                    Pixel32 expected = MakePixel(d, d, d, 0);
                    MoveToward(expected, MakePixel(first + k, 0, 0, 0), w);
                    ASSERT_EQ(moved[k], ChannelOf(expected, kBlue))
                        << "d " << d << " c " << first + k << " w " << w;
                }
            }
        }
    }
}

TEST(MergeLanes, DivideBy255IsExactUpTo65279) {
    for (int first = 0; first + 8 <= 65280; first += 8) {
        const auto quotients = Words(DivideBy255Lanes(EightFrom(first)));
        for (int k = 0; k < 8; ++k) ASSERT_EQ(quotients[k], (first + k) / 255) << first + k;
    }
}

// Every 16-bit numerator over every divisor up to 256, under every state a host may leave in
// MXCSR: the merge weight, the brush weight and the dividing modes all rest on it.
TEST(MergeLanes, FloatQuotientIsExactForSixteenBitOverUpTo256UnderAnyHostState) {
    for (unsigned state : testing::HostFloatStates()) {
        const testing::HostFloatState hostState(state);
        for (int n = 1; n <= 256; ++n) {
            const __m128i divisor = _mm_set1_epi32(n);
            for (int first = 0; first < 65536; first += 4) {
                const __m128i x = _mm_setr_epi32(first, first + 1, first + 2, first + 3);
                const auto quotients = Dwords(QuotientLanes32(x, divisor));
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(quotients[k], uint32_t((first + k) / n))
                        << first + k << " / " << n << " MXCSR " << std::hex << state;
                }
            }
        }
    }
}

// A zero mask byte must give the lower alpha and weight 0, which leave the pixel as it was.
TEST(MergeLanes, CoverageAlphaAndWeightAgreeForEveryMaskOpacityAndAlpha) {
    const int32_t* weightClamp = WeightClampTable();
    for (int opacity = 0; opacity <= 256; ++opacity) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int first = 0; first < 256; first += 8) {
                const MergeCoverageLanes lanes =
                    MergeCoverageOfLanes(EightFrom(first), Lanes(alpha), Lanes(opacity));
                const auto alphas = Words(lanes.alpha);
                const auto weights = Words(lanes.weight);
                for (int k = 0; k < 8; ++k) {
                    const int mask = first + k;
                    const MergeCoverage expected =
                        mask == 0 ? MergeCoverage{0, alpha, 0}
                                  : MergeCoverageOf(mask, opacity, alpha, weightClamp);
                    ASSERT_EQ(alphas[k], expected.alpha)
                        << "mask " << mask << " opacity " << opacity << " alpha " << alpha;
                    ASSERT_EQ(weights[k], expected.weight)
                        << "mask " << mask << " opacity " << opacity << " alpha " << alpha;
                }
            }
        }
    }
}

// Each lane form against BlendPixel<Mode> for every (destination, source) channel pair and
// a spread of weights; blue carries (d, s), green (s, d) and red (d, 255 - s), and the colour
// sums meet in ties too.
template <class Mode>
class MergeModeLanes : public ::testing::Test {};

using LaneModes =
    ::testing::Types<modes::Normal, modes::Multiply, modes::Screen, modes::Add, modes::Subtract,
                     modes::And, modes::Or, modes::Xor, modes::Brighten, modes::Darken,
                     modes::Overlay, modes::Hardlight, modes::Divide, modes::ColorDodge,
                     modes::ColorBurn, modes::Deepen, modes::Lighten>;
TYPED_TEST_SUITE(MergeModeLanes, LaneModes);

TYPED_TEST(MergeModeLanes, AgreeWithBlendPixelForEveryChannelPair) {
    static_assert(HasLaneForm<TypeParam>);
    const int weights[4] = {256, 255, 1, 128};
    const sse2::LaneWeights weightLanes{_mm_setr_epi16(256, 256, 256, 256, 255, 255, 255, 255),
                                        _mm_setr_epi16(1, 1, 1, 1, 128, 128, 128, 128)};
    for (int d = 0; d < 256; ++d) {
        for (int first = 0; first < 256; first += 4) {
            std::array<Pixel32, 4> destination, source;
            for (int k = 0; k < 4; ++k) {
                const int s = first + k;
                destination[k] = MakePixel(d, s, d, k * 60);
                source[k] = MakePixel(s, d, 255 - s, 255 - k);
            }
            const auto blended = Dwords(BlendPixelLanes<TypeParam>(
                sse2::Load4(destination.data()), sse2::Load4(source.data()), weightLanes));
            for (int k = 0; k < 4; ++k) {
                Pixel32 expected = destination[k];
                BlendPixel<TypeParam>(expected, source[k], weights[k]);
                ASSERT_EQ(blended[k] & kColourMask, expected & kColourMask)
                    << "d " << d << " s " << first + k << " w " << weights[k];
            }
        }
    }
}

#if defined(QUILLON_LANE_CHECKS_AVX2)
// The AVX2 loop's coverage under every MXCSR state a host may leave, and its one-multiply move
// toward c, over every operand.
TEST(MergeLanesAvx2, CoverageAlphaAndWeightAgreeForEveryOperandUnderAnyHostState) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    for (unsigned state : testing::HostFloatStates()) {
        const testing::HostFloatState hostState(state);
        EXPECT_EQ(lane_checks_avx2::MergeCoverageMismatches(), 0) << "MXCSR " << std::hex << state;
    }
}

TEST(MergeLanesAvx2, MoveTowardAgreesForEveryChannelPairAndWeight) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    EXPECT_EQ(lane_checks_avx2::MergeMoveTowardMismatches(), 0);
}
#endif

}  // namespace
}  // namespace quillon

#endif
