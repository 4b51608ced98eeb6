// The merge arithmetic on its known values: coverage, merged alpha and weight, and whole pixels
// through the exports at every level.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "blend_arithmetic.h"
#include "level_guard.h"
#include "merge_exports.h"
#include "merge_family.h"

namespace quillon {
namespace {

using testing::LevelGuard;
using testing::MergeExport;
using testing::MergeExports;

struct CoverageCase {
    int mask, opacity, lowerAlpha;
    int coverage, alpha, weight;
};

TEST(MergeCoverage, KnownValues) {
    const CoverageCase cases[] = {
        {255, 256, 0, 256, 255, 256},  // full cover: opaque whatever lies below
        {255, 256, 255, 256, 255, 256}, {1, 256, 0, 2, 2, 255},
        {127, 256, 0, 128, 127, 256},  // ratio 257, clamped
        {128, 256, 128, 129, 192, 171}, {64, 128, 200, 33, 207, 40},
        {255, 255, 0, 255, 254, 256},  // opacity 255 falls short of opaque
        {200, 0, 0, 1, 1, 255},        // opacity 0 still covers by 1
        {200, 0, 255, 1, 255, 1},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mask " << c.mask << " opacity " << c.opacity << " alpha " << c.lowerAlpha);
        const MergeCoverage cover =
            MergeCoverageOf(c.mask, c.opacity, c.lowerAlpha, WeightClampTable());
        EXPECT_EQ(cover.coverage, c.coverage);
        EXPECT_EQ(cover.alpha, c.alpha);
        EXPECT_EQ(cover.weight, c.weight);
    }
}

// One pixel through an export at every level.
Pixel32 MergeOne(QuillonMerge run, Pixel32 lower, Pixel32 upper, uint8_t mask, int32_t opacity) {
    // Eight identical pixels, so that the vector path takes them as one group.
    std::array<Pixel32, 8> lowers, uppers, outs;
    std::array<uint8_t, 8> masks;
    lowers.fill(lower);
    uppers.fill(upper);
    masks.fill(mask);
    EXPECT_EQ(run(lowers.data(), uppers.data(), 8, masks.data(), outs.data(), opacity), 0);
    for (Pixel32 out : outs) EXPECT_EQ(out, outs[0]);
    return outs[0];
}

class MergeWorkedPixels : public ::testing::TestWithParam<SimdLevel> {
  protected:
    LevelGuard level_{GetParam()};
};

TEST_P(MergeWorkedPixels, NormalTakesTheUpperColourUnderFullCover) {
    const Pixel32 upper = MakePixel(12, 34, 56, 7);
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(200, 100, 0, 0), upper, 255, 256),
              MakePixel(12, 34, 56, 255));
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(200, 100, 0, 255), upper, 255, 256),
              MakePixel(12, 34, 56, 255));
}

TEST_P(MergeWorkedPixels, OpacityZeroStillCoversByOne) {
    const Pixel32 white = MakePixel(255, 255, 255, 0);
    // Transparent below: newA 1 and the colour moves with weight 255 (255 * 255 >> 8 = 254).
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(0, 0, 0, 0), white, 9, 0),
              MakePixel(254, 254, 254, 1));
    // Opaque below: weight 1; a rise by a fraction stays, a fall by one step happens.
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(0, 10, 200, 255), white, 9, 0),
              MakePixel(0, 10, 200, 255));
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(10, 10, 10, 255), MakePixel(9, 9, 9, 0), 9, 0),
              MakePixel(9, 9, 9, 255));
}

TEST_P(MergeWorkedPixels, WeightFollowsTheShareOfTheMergedAlpha) {
    // From black toward white, the colour shows the weight: 255 * w >> 8.
    const Pixel32 white = MakePixel(255, 255, 255, 0);
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(0, 0, 0, 128), white, 128, 256),
              MakePixel(170, 170, 170, 192));  // w 171
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(0, 0, 0, 200), white, 64, 128),
              MakePixel(39, 39, 39, 207));  // w 40
    EXPECT_EQ(MergeOne(MergeNormal, MakePixel(0, 0, 0, 0), white, 127, 256),
              MakePixel(255, 255, 255, 127));  // w clamped to 256
}

TEST_P(MergeWorkedPixels, MaskZeroCopiesTheLowerPixelForEveryExport) {
    const Pixel32 lower = MakePixel(1, 2, 3, 4);
    for (const MergeExport& merge : MergeExports()) {
        for (int32_t opacity : {0, 128, 256}) {
            EXPECT_EQ(MergeOne(merge.run, lower, MakePixel(250, 251, 252, 253), 0, opacity), lower)
                << merge.name << " opacity " << opacity;
        }
    }
}

TEST_P(MergeWorkedPixels, NoPixelsTouchesNothing) {
    Pixel32 lower = 0x01020304, upper = 0x05060708, out = 0xDEADBEEF;
    const uint8_t mask = 255;
    for (const MergeExport& merge : MergeExports()) {
        for (int32_t count : {0, -1}) {
            EXPECT_EQ(merge.run(&lower, &upper, count, &mask, &out, 256), 0) << merge.name;
            EXPECT_EQ(out, 0xDEADBEEF) << merge.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MergeWorkedPixels, ::testing::ValuesIn(SupportedSimdLevels()),
                         [](const ::testing::TestParamInfo<SimdLevel>& info) {
                             return std::string(SimdLevelName(info.param));
                         });

TEST(MergeExportList, HasTheTwentyTwoModes) {
    EXPECT_EQ(MergeExports().size(), 22u);
}

}  // namespace
}  // namespace quillon
