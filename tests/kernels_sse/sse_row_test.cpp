// Every SSE row export against its family's scalar definition, at every level, and the
// definition's own promises: the alpha stays, weight 0 keeps the pixel, weight 256 gives c.
#include <gtest/gtest.h>

#include <vector>

#include "row_fixtures.h"
#include "sse_exports.h"

namespace quillon::testing {
namespace {

class SseExportTest : public ::testing::TestWithParam<SseExport> {
  protected:
    // A table whose entries favour the ends of the weight range.
    static std::vector<int32_t> RandomTable(EdgeBiasedRows& random) {
        std::vector<int32_t> table(256);
        for (int32_t& weight : table) weight = random.Weight();
        return table;
    }
};

TEST_P(SseExportTest, MatchesScalarDefinitionOnRandomRows) {
    const SseExport& kernel = GetParam();
    EdgeBiasedRows random(1234, EdgeBiasedRows::kSseSuiteStyle);
    ForEachSimdLevel([&] {
        for (int32_t count : kRowCounts) {
            for (int trial = 0; trial < 4; ++trial) {
                const std::vector<int32_t> table = RandomTable(random);
                const std::vector<Pixel32> original = random.Row(count);
                const std::vector<Pixel32> source = random.Row(count);

                std::vector<Pixel32> expected = original;
                kernel.definition(expected.data(), source.data(), count, table.data());
                GuardedRow destination(original);
                GuardedRow sourceRow(source);
                kernel.exported(destination.data(), sourceRow.data(), count, table.data());

                ASSERT_EQ(destination.Pixels(), expected) << "count " << count;
                ASSERT_TRUE(destination.GuardsIntact()) << "count " << count;
                ASSERT_EQ(sourceRow.Pixels(), source) << "count " << count;
                ASSERT_TRUE(sourceRow.GuardsIntact()) << "count " << count;
            }
        }
    });
}

TEST_P(SseExportTest, MatchesScalarDefinitionInPlace) {
    const SseExport& kernel = GetParam();
    EdgeBiasedRows random(99, EdgeBiasedRows::kSseSuiteStyle);
    ForEachSimdLevel([&] {
        for (int32_t count : kRowCounts) {
            const std::vector<int32_t> table = RandomTable(random);
            const std::vector<Pixel32> original = random.Row(count);

            std::vector<Pixel32> expected = original;
            kernel.definition(expected.data(), expected.data(), count, table.data());
            GuardedRow row(original);
            kernel.exported(row.data(), row.data(), count, table.data());

            ASSERT_EQ(row.Pixels(), expected) << "count " << count;
            ASSERT_TRUE(row.GuardsIntact()) << "count " << count;
        }
    });
}

// The host never passes a negative count; if one came, the row must stay as it is.
TEST_P(SseExportTest, NegativeCountWritesNothing) {
    const SseExport& kernel = GetParam();
    EdgeBiasedRows random(21, EdgeBiasedRows::kSseSuiteStyle);
    const std::vector<int32_t> table = RandomTable(random);
    const std::vector<Pixel32> original = random.Row(4);
    ForEachSimdLevel([&] {
        for (int32_t count : {-1, -2, -5}) {
            GuardedRow row(original);
            kernel.exported(row.data(), row.data(), count, table.data());
            EXPECT_EQ(row.Pixels(), original) << "count " << count;
            EXPECT_TRUE(row.GuardsIntact()) << "count " << count;
        }
    });
}

TEST_P(SseExportTest, DefinitionNeverChangesTheDestinationAlpha) {
    const SseExport& kernel = GetParam();
    EdgeBiasedRows random(7, EdgeBiasedRows::kSseSuiteStyle);
    for (int32_t count : {1, 2, 5, 64, 65}) {
        const std::vector<int32_t> table = RandomTable(random);
        const std::vector<Pixel32> original = random.Row(count);
        const std::vector<Pixel32> source = random.Row(count);
        std::vector<Pixel32> row = original;
        kernel.definition(row.data(), source.data(), count, table.data());
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_EQ(AlphaOf(row[i]), AlphaOf(original[i])) << "pixel " << i;
        }
    }
}

// Weight 0 keeps every pixel whole; weight 256 gives each pixel the c of its position.
TEST_P(SseExportTest, WeightEndsKeepThePixelOrGiveTheBlendedColour) {
    const SseExport& kernel = GetParam();
    EdgeBiasedRows random(5, EdgeBiasedRows::kSseSuiteStyle);
    const std::vector<int32_t> none(256, 0);
    const std::vector<int32_t> full(256, 256);
    for (int32_t count : {1, 2, 3, 6, 7}) {
        const std::vector<Pixel32> original = random.Row(count);
        const std::vector<Pixel32> source = random.Row(count);
        ForEachSimdLevel([&] {
            std::vector<Pixel32> row = original;
            kernel.exported(row.data(), source.data(), count, none.data());
            EXPECT_EQ(row, original) << "count " << count;

            row = original;
            kernel.exported(row.data(), source.data(), count, full.data());
            for (int32_t i = 0; i < count; ++i) {
                const bool tail = count % 2 == 1 && i == count - 1;
                const Pixel32 c = tail ? kernel.tailColour(original[i], source[i])
                                       : kernel.pairColour(original[i], source[i]);
                EXPECT_EQ(row[i], ColourWithAlpha(c, original[i]))
                    << "count " << count << " pixel " << i;
            }
        });
    }
}

// c is packed into bytes: a channel formula that left 0..255 would spill into its neighbour.
TEST_P(SseExportTest, BlendedChannelsStayWithinAByteForEveryChannelPair) {
    const SseExport& kernel = GetParam();
    int spills = 0;
    for (int d = 0; d < 256; ++d) {
        for (int s = 0; s < 256; ++s) {
            const Pixel32 grey = MakePixel(d, d, d, 0), paint = MakePixel(s, s, s, 0);
            for (Pixel32 c : {kernel.pairColour(grey, paint), kernel.tailColour(grey, paint)}) {
                const int blue = ChannelOf(c, kBlue);
                spills +=
                    AlphaOf(c) != 0 || ChannelOf(c, kGreen) != blue || ChannelOf(c, kRed) != blue;
            }
        }
    }
    EXPECT_EQ(spills, 0);
}

#if defined(__SSE2__)
// The lane formulas rest on 16-bit lanes holding every intermediate value; every (d, s) shows it.
TEST_P(SseExportTest, LaneFormulaIsThePairFormulaForEveryChannelPair) {
    const SseExport& kernel = GetParam();
    if (kernel.laneMismatches == nullptr) GTEST_SKIP() << "c comes from the shared formulas";
    EXPECT_EQ(kernel.laneMismatches(), 0);
}
#endif

INSTANTIATE_TEST_SUITE_P(Exports, SseExportTest, ::testing::ValuesIn(SseExports()), ExportName);

TEST(SseExportList, HoldsEveryModeOfTheFamily) {
    EXPECT_EQ(SseExports().size(), 23u);
}

}  // namespace
}  // namespace quillon::testing
