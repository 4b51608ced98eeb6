// Coverage, new alpha and weight of a brush pixel.
#include "brush_coverage.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct CoverageCase {
    int alpha;
    int32_t mask;
    int32_t strength;
    int newAlpha;
    int weight;
};

const CoverageCase kCoverageCases[] = {
    {77, 0, 256, 77, 0},        // no coverage: nothing changes
    {255, 100, 256, 255, 100},  // opaque: the weight is the coverage
    {0, 255, 256, 254, 256},   {0, 256, 256, 255, 256},
    {0, 128, 256, 127, 256},  // half coverage on a transparent pixel replaces its colour
    {0, 1, 256, 1, 128},       {128, 128, 256, 191, 170},
    {0, 255, 128, 127, 254},    // strength halves the mask value, truncating: m = 127
    {0, 300, 1, 1, 128},        // the product is scaled, not the mask: m = 300 * 1 / 256 = 1
    {127, 128, 256, 191, 170},  // a second dab of 128 on a transparent pixel
};

TEST(Coverage, GivesTheKnownAlphasAndWeights) {
    for (const CoverageCase& c : kCoverageCases) {
        const Coverage coverage = CoverageOf(c.alpha, c.mask, c.strength);
        EXPECT_EQ(coverage.alpha, c.newAlpha) << c.alpha << ", " << c.mask << ", " << c.strength;
        EXPECT_EQ(coverage.weight, c.weight) << c.alpha << ", " << c.mask << ", " << c.strength;
    }
}

TEST(Coverage, AlphaOnlyGrowsAndWeightStaysAWeight) {
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int m = 0; m <= 256; ++m) {
            const Coverage coverage = CoverageOf(alpha, m, 256);
            ASSERT_GE(coverage.alpha, alpha) << alpha << ", " << m;
            ASSERT_LE(coverage.alpha, 255) << alpha << ", " << m;
            ASSERT_GE(coverage.weight, 0) << alpha << ", " << m;
            ASSERT_LE(coverage.weight, 256) << alpha << ", " << m;
        }
    }
}

// Coverage outside 0..256 breaks the host's contract; it is taken as the nearest bound rather
// than dividing by zero (m = -2 on a transparent pixel would make a' + 1 zero).
TEST(Coverage, OutOfRangeCoverageIsTakenAsTheNearestBound) {
    for (int alpha : {0, 1, 128, 255}) {
        const Coverage none = CoverageOf(alpha, 0, 256);
        const Coverage full = CoverageOf(alpha, 256, 256);
        for (int32_t mask : {-2, -1000, -65536}) {
            EXPECT_EQ(CoverageOf(alpha, mask, 256).alpha, none.alpha);
            EXPECT_EQ(CoverageOf(alpha, mask, 256).weight, none.weight);
        }
        for (int32_t mask : {257, 512, 1 << 20}) {
            EXPECT_EQ(CoverageOf(alpha, mask, 256).alpha, full.alpha);
            EXPECT_EQ(CoverageOf(alpha, mask, 256).weight, full.weight);
        }
    }
}

}  // namespace
}  // namespace quillon
