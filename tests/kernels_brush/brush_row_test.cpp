// Every brush export against its family's scalar definition at every level, and what no mode
// may do: read the paint's alpha, or change a pixel that the dab does not cover.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "brush_exports.h"
#include "row_fixtures.h"

namespace quillon::testing {
namespace {

// A strength and the largest mask value that keeps the coverage within 0..256 with it.
struct Strength {
    int32_t value;
    int32_t largestMask;
};
const Strength kStrengths[] = {{256, 256}, {128, 512}, {1, 65536},
                               {512, 128}, {1000, 65}, {0, 1 << 20}};

class Dab {
  public:
    Dab(EdgeBiasedRows& random, int32_t count) : random_(random) {
        const Strength& pick = kStrengths[random.Below(std::size(kStrengths))];
        strength = pick.value;
        mask.resize(count);
        for (int32_t& value : mask) value = MaskValue(pick.largestMask);
    }
    std::vector<int32_t> mask;
    int32_t strength;

  private:
    // A third at each end of the range, a third anywhere in it.
    int32_t MaskValue(int32_t largest) {
        const int pick = random_.Below(3);
        if (pick == 0) return 0;
        if (pick == 1) return largest;
        return random_.Below(largest + 1);
    }
    EdgeBiasedRows& random_;
};

class BrushExportTest : public ::testing::TestWithParam<BrushExport> {};

TEST_P(BrushExportTest, MatchesScalarDefinitionOnRandomRows) {
    const BrushExport& kernel = GetParam();
    EdgeBiasedRows random(4321, EdgeBiasedRows::kSseSuiteStyle);
    ForEachSimdLevel([&] {
        for (int32_t count : kRowCounts) {
            for (int trial = 0; trial < 4; ++trial) {
                const Dab dab(random, count);
                const std::vector<Pixel32> original = random.Row(count);
                const std::vector<Pixel32> paint = random.Row(count);

                std::vector<Pixel32> expected = original;
                kernel.definition(count, expected.data(), paint.data(), dab.mask.data(),
                                  dab.strength);
                GuardedRow layer(original);
                GuardedRow paintRow(paint);
                std::vector<int32_t> mask = dab.mask;
                kernel.exported(count, layer.data(), paintRow.data(), mask.data(), dab.strength);

                ASSERT_EQ(layer.Pixels(), expected) << "count " << count;
                ASSERT_TRUE(layer.GuardsIntact()) << "count " << count;
                ASSERT_EQ(paintRow.Pixels(), paint) << "count " << count;
                ASSERT_TRUE(paintRow.GuardsIntact()) << "count " << count;
                ASSERT_EQ(mask, dab.mask) << "count " << count;
            }
        }
    });
}

// Masks and strengths the host should never pass (negative, oversized, wrapping products) give
// every level exactly what the definition gives: it takes the coverage as the nearest bound.
TEST_P(BrushExportTest, OutOfContractCoverageMatchesTheDefinitionAtEveryLevel) {
    const BrushExport& kernel = GetParam();
    EdgeBiasedRows random(97, EdgeBiasedRows::kSseSuiteStyle);
    const int32_t strengths[] = {-256, 257, 3000, 1 << 20, INT32_MIN, INT32_MAX};
    ForEachSimdLevel([&] {
        for (int32_t strength : strengths) {
            const int32_t count = 37;
            std::vector<int32_t> mask(count);
            for (int32_t& value : mask) value = int32_t(random.Pixel());
            const std::vector<Pixel32> original = random.Row(count), paint = random.Row(count);
            std::vector<Pixel32> expected = original, layer = original;
            kernel.definition(count, expected.data(), paint.data(), mask.data(), strength);
            kernel.exported(count, layer.data(), paint.data(), mask.data(), strength);
            ASSERT_EQ(layer, expected) << "strength " << strength;
        }
    });
}

TEST_P(BrushExportTest, PaintAlphaHasNoEffect) {
    const BrushExport& kernel = GetParam();
    EdgeBiasedRows random(11, EdgeBiasedRows::kSseSuiteStyle);
    ForEachSimdLevel([&] {
        for (int32_t count : {1, 2, 5, 8, 33}) {
            const Dab dab(random, count);
            const std::vector<Pixel32> original = random.Row(count);
            const std::vector<Pixel32> paint = random.Row(count);
            std::vector<Pixel32> otherAlphas = paint;
            for (Pixel32& pixel : otherAlphas) pixel = ColourWithAlpha(pixel, random.Pixel());

            std::vector<Pixel32> first = original, second = original;
            kernel.exported(count, first.data(), paint.data(), dab.mask.data(), dab.strength);
            kernel.exported(count, second.data(), otherAlphas.data(), dab.mask.data(),
                            dab.strength);
            ASSERT_EQ(first, second) << "count " << count;
        }
    });
}

TEST_P(BrushExportTest, NoCoverageLeavesEveryPixelWhole) {
    const BrushExport& kernel = GetParam();
    EdgeBiasedRows random(3, EdgeBiasedRows::kSseSuiteStyle);
    ForEachSimdLevel([&] {
        for (int32_t count = 1; count <= 6; ++count) {
            const std::vector<Pixel32> original = random.Row(count);
            const std::vector<Pixel32> paint = random.Row(count);
            const std::vector<int32_t> noMask(count, 0);
            std::vector<int32_t> anyMask(count);
            for (int32_t& value : anyMask) value = random.Below(1 << 16);

            std::vector<Pixel32> row = original;
            kernel.exported(count, row.data(), paint.data(), noMask.data(), 256);
            EXPECT_EQ(row, original) << "mask 0, count " << count;
            kernel.exported(count, row.data(), paint.data(), anyMask.data(), 0);
            EXPECT_EQ(row, original) << "strength 0, count " << count;
        }
    });
}

// The host never passes a negative count; if one came, the row must stay as it is.
TEST_P(BrushExportTest, NegativeCountWritesNothing) {
    const BrushExport& kernel = GetParam();
    EdgeBiasedRows random(23, EdgeBiasedRows::kSseSuiteStyle);
    const std::vector<Pixel32> original = random.Row(4);
    const std::vector<Pixel32> paint = random.Row(4);
    const std::vector<int32_t> mask(4, 256);
    ForEachSimdLevel([&] {
        for (int32_t count : {-1, -2, -5}) {
            GuardedRow row(original);
            kernel.exported(count, row.data(), paint.data(), mask.data(), 256);
            EXPECT_EQ(row.Pixels(), original) << "count " << count;
            EXPECT_TRUE(row.GuardsIntact()) << "count " << count;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Exports, BrushExportTest, ::testing::ValuesIn(BrushExports()), ExportName);

TEST(BrushExportList, HoldsEveryModeOfTheFamily) {
    EXPECT_EQ(BrushExports().size(), 20u);
}

}  // namespace
}  // namespace quillon::testing
