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
#include "merge_lanes.h"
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

// The interleaved mask words 2k and 2k + 1 belong to pixel k of the first and of the second
// register. A zero mask byte must give gain 0 and weight 0, which leave the pixel as it was.
TEST(MergeLanes, CoverageAlphaAndWeightAgreeForEveryMaskOpacityAndAlpha) {
    const int32_t* weightClamp = WeightClampTable();
    for (int opacity = 0; opacity <= 256; ++opacity) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int first = 0; first < 256; first += 8) {
                const auto lanes = merge_lanes::MergeCoverageOfLanes(EightFrom(first), Lanes(alpha),
                                                                     Lanes(opacity));
                const auto gains = Words(lanes.gained);
                const auto firstWeights = Dwords(lanes.firstWeight);
                const auto secondWeights = Dwords(lanes.secondWeight);
                for (int k = 0; k < 8; ++k) {
                    const int mask = first + k;
                    const MergeCoverage expected =
                        mask == 0 ? MergeCoverage{0, alpha, 0}
                                  : MergeCoverageOf(mask, opacity, alpha, weightClamp);
                    const uint32_t weight = k % 2 == 0 ? firstWeights[k / 2] : secondWeights[k / 2];
                    ASSERT_EQ(alpha + gains[k], expected.alpha)
                        << "mask " << mask << " opacity " << opacity << " alpha " << alpha;
                    ASSERT_EQ(weight, uint32_t(expected.weight))
                        << "mask " << mask << " opacity " << opacity << " alpha " << alpha;
                }
            }
        }
    }
}

// The merge's move of B, G and R toward c in place, for every destination, c and weight; the A
// byte keeps the lower alpha with the gain added on top.
TEST(MergeLanes, MoveInPlaceAgreesForEveryChannelPairAndWeight) {
    for (int w = 0; w <= 256; ++w) {
        for (int d = 0; d < 256; ++d) {
            for (int first = 0; first < 256; first += 4) {
                std::array<Pixel32, 4> below, above;
                for (int k = 0; k < 4; ++k) {
                    const int c = first + k;
                    below[k] = MakePixel(d, c, d, k * 60);
                    above[k] = MakePixel(c, d, 255 - c, 255 - k);
                }
                const auto moved = Dwords(merge_lanes::MergeOneRegister<modes::Normal>(
                    sse2::Load4(below.data()), sse2::Load4(above.data()), _mm_set1_epi32(w),
                    _mm_set1_epi32(3 << 24)));
                for (int k = 0; k < 4; ++k) {
                    Pixel32 expected = below[k];
                    MoveToward(expected, above[k], w);
                    ASSERT_EQ(moved[k], ColourWithAlpha(expected, Pixel32(k * 60 + 3) << 24))
                        << "d " << d << " c " << first + k << " w " << w;
                }
            }
        }
    }
}

// Each lane form, as the merge step uses it, against BlendPixel<Mode> for every (destination,
// source) channel pair and a spread of weights; blue carries (d, s), green (s, d) and red
// (d, 255 - s), and the colour sums meet in ties too.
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
    const __m128i weightLanes = _mm_setr_epi32(256, 255, 1, 128);
    for (int d = 0; d < 256; ++d) {
        for (int first = 0; first < 256; first += 4) {
            std::array<Pixel32, 4> destination, source;
            for (int k = 0; k < 4; ++k) {
                const int s = first + k;
                destination[k] = MakePixel(d, s, d, k * 60);
                source[k] = MakePixel(s, d, 255 - s, 255 - k);
            }
            const auto blended = Dwords(merge_lanes::MergeOneRegister<TypeParam>(
                sse2::Load4(destination.data()), sse2::Load4(source.data()), weightLanes,
                _mm_setzero_si128()));
            for (int k = 0; k < 4; ++k) {
                Pixel32 expected = destination[k];
                BlendPixel<TypeParam>(expected, source[k], weights[k]);
                ASSERT_EQ(blended[k], ColourWithAlpha(expected, destination[k]))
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
