// The four-pixel coverage of the SSE2 path gives CoverageOf for every old alpha and coverage,
// and for mask and strength products of every sign and size.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <random>

#include "blend_arithmetic.h"
#include "brush_coverage.h"
#include "brush_coverage_sse2.h"
#include "host_float_states.h"
#include "lane_checks_avx2.h"
#include "processor_levels.h"

#if defined(QUILLON_LANE_CHECKS_AVX2)
namespace quillon::lane_checks_avx2 {
// The brush loop's one-operation colours (Add, Subtract, And, Or, Xor, Brighten, Darken) for
// every destination and source byte.
long BrushByteColourMismatches();
}  // namespace quillon::lane_checks_avx2
#endif

namespace quillon {
namespace {

struct FourPixels {
    int alpha[4];
    int32_t mask[4];
};

// The number of packed words whose weight or new alpha differs from CoverageOf for the pixels.
int WordMismatches(const FourPixels& pixels, int32_t strength, __m128i packed) {
    alignas(16) uint32_t words[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), packed);
    int mismatches = 0;
    for (int k = 0; k < 4; ++k) {
        const Coverage expected = CoverageOf(pixels.alpha[k], pixels.mask[k], strength);
        mismatches += int(words[k] & 0xFFFF) != expected.weight ||
                      int(words[k] >> 24) != expected.alpha || (words[k] & 0x00FF0000) != 0;
    }
    return mismatches;
}

// The four-pixel form, and the eight-pixel one with the pixels in either half (the other half
// holds them reversed, so that a mixed-up half shows).
int Mismatches(const FourPixels& pixels, int32_t strength) {
    const __m128i dst = _mm_setr_epi32(
        int32_t(MakePixel(1, 2, 3, pixels.alpha[0])), int32_t(MakePixel(4, 5, 6, pixels.alpha[1])),
        int32_t(MakePixel(7, 8, 9, pixels.alpha[2])), int32_t(MakePixel(0, 0, 0, pixels.alpha[3])));
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels.mask));
    const __m128i dstReversed = _mm_shuffle_epi32(dst, _MM_SHUFFLE(0, 1, 2, 3));
    const __m128i maskReversed = _mm_shuffle_epi32(mask, _MM_SHUFFLE(0, 1, 2, 3));
    const sse2::PackedCoverage8 low =
        sse2::CoverageOf8(dst, dstReversed, mask, maskReversed, strength);
    const sse2::PackedCoverage8 high =
        sse2::CoverageOf8(dstReversed, dst, maskReversed, mask, strength);
    return WordMismatches(pixels, strength, sse2::CoverageOf4(dst, mask, strength)) +
           WordMismatches(pixels, strength, low.low) + WordMismatches(pixels, strength, high.high);
}

TEST(CoverageLanes, AgreeWithCoverageOfForEveryAlphaAndCoverage) {
    int mismatches = 0;
    for (int alpha = 0; alpha < 256; alpha += 4) {
        for (int m = 0; m <= 256; ++m) {
            const FourPixels pixels{{alpha, alpha + 1, alpha + 2, alpha + 3}, {m, m, m, m}};
            mismatches += Mismatches(pixels, 256);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The weight's float division must not depend on the host's floating-point state.
TEST(CoverageLanes, AgreeWithCoverageOfUnderAnyHostFloatingPointState) {
    int mismatches = 0;
    for (unsigned state : testing::HostFloatStates()) {
        const testing::HostFloatState hostState(state);
        for (int alpha = 0; alpha < 256; alpha += 4) {
            for (int m = 0; m <= 256; ++m) {
                const FourPixels pixels{{alpha, alpha + 1, alpha + 2, alpha + 3}, {m, m, m, m}};
                mismatches += Mismatches(pixels, 256);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Products outside the contract (negative, above 256 * 256, wrapping) clamp alike.
TEST(CoverageLanes, AgreeWithCoverageOfForAnyMaskAndStrength) {
    std::mt19937 generator(17);
    const int32_t strengths[] = {256, 128, 1, 0, -256, 3000, 1 << 20, INT32_MIN};
    int mismatches = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        FourPixels pixels{};
        for (int k = 0; k < 4; ++k) {
            pixels.alpha[k] = int(generator() % 256);
            pixels.mask[k] =
                trial % 2 == 0 ? int32_t(generator()) : int32_t(generator() % 70000) - 1000;
        }
        mismatches += Mismatches(pixels, strengths[trial % std::size(strengths)]);
    }
    EXPECT_EQ(mismatches, 0);
}

#if defined(QUILLON_LANE_CHECKS_AVX2)
// The AVX2 loop's coverage and mix: every alpha and coverage under every host state, wild
// masks and strengths, and every mix operand.
TEST(CoverageLanesAvx2, AgreeWithCoverageOfUnderAnyHostFloatingPointState) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    for (unsigned state : testing::HostFloatStates()) {
        const testing::HostFloatState hostState(state);
        EXPECT_EQ(lane_checks_avx2::BrushCoverageMismatches(), 0) << "MXCSR " << std::hex << state;
    }
}

TEST(CoverageLanesAvx2, AgreeWithCoverageOfForAnyMaskAndStrength) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    EXPECT_EQ(lane_checks_avx2::BrushOutOfContractCoverageMismatches(), 0);
}

TEST(CoverageLanesAvx2, PairMixAgreesForEveryChannelPairAndWeight) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    EXPECT_EQ(lane_checks_avx2::PairMixMismatches(), 0);
}

TEST(CoverageLanesAvx2, ByteColoursAgreeForEveryChannelPair) {
    if (!testing::ProcessorRuns(SimdLevel::kAvx2)) GTEST_SKIP() << "no AVX2 here";
    EXPECT_EQ(lane_checks_avx2::BrushByteColourMismatches(), 0);
}
#endif

}  // namespace
}  // namespace quillon
#endif
