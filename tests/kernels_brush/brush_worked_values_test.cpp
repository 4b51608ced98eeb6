// Known values of the brush kernels, in rows of one to six equal pixels, so that each value is
// seen at pair positions and, in odd rows, at the tail: pairs combine with +128 and the SSE
// family's pair formulas, the tail with MoveToward and the shared formulas.
#include <gtest/gtest.h>

#include <vector>

#include "quillon.h"
#include "row_fixtures.h"

namespace quillon::testing {
namespace {

constexpr Pixel32 Grey(int value, int alpha) {
    return MakePixel(value, value, value, alpha);
}

struct WorkedValue {
    const char* what;
    QuillonBrushPaint kernel;
    Pixel32 layer;
    Pixel32 paint;
    int32_t mask;
    int32_t strength;
    Pixel32 atPair;  // the expected pixel, alpha included, at a pair position
    Pixel32 atTail;  // and as the last pixel of an odd row
};

const WorkedValue kWorkedValues[] = {
    {"half coverage on opaque", NormalBrushPaintSSE2, Grey(0, 255), Grey(255, 0), 128, 256,
     Grey(128, 255), Grey(127, 255)},
    {"full paint on transparent", NormalBrushPaintSSE2, MakePixel(40, 80, 120, 0),
     MakePixel(200, 100, 50, 9), 255, 256, MakePixel(200, 100, 50, 254),
     MakePixel(200, 100, 50, 254)},
    {"whole coverage on transparent", NormalBrushPaintSSE2, MakePixel(40, 80, 120, 0),
     MakePixel(200, 100, 50, 9), 256, 256, MakePixel(200, 100, 50, 255),
     MakePixel(200, 100, 50, 255)},
    {"least coverage on transparent", NormalBrushPaintSSE2, Grey(0, 0), Grey(255, 0), 1, 256,
     Grey(128, 1), Grey(127, 1)},
    {"half strength on transparent", NormalBrushPaintSSE2, Grey(0, 0), Grey(255, 0), 255, 128,
     Grey(253, 127), Grey(253, 127)},
    {"multiply white onto white", MultiplyBrushPaintSSE2, Grey(255, 255), Grey(255, 0), 256, 256,
     Grey(254, 255), Grey(255, 255)},
    {"screen black onto black", ScreenBrushPaintSSE2, Grey(0, 255), Grey(0, 0), 256, 256,
     Grey(1, 255), Grey(0, 255)},
    {"overlay: smooth in pairs, classic at the tail", OverlayBrushPaintSSE2, Grey(50, 255),
     Grey(200, 0), 256, 256, Grey(178, 255), Grey(78, 255)},
    {"no mask", DivideBrushPaintSSE2, MakePixel(3, 90, 250, 60), Grey(7, 1), 0, 256,
     MakePixel(3, 90, 250, 60), MakePixel(3, 90, 250, 60)},
    {"no strength", HueBrushPaintSSE2, MakePixel(3, 90, 250, 60), MakePixel(200, 10, 0, 1), 256, 0,
     MakePixel(3, 90, 250, 60), MakePixel(3, 90, 250, 60)},
};

class BrushWorkedValueTest : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(BrushWorkedValueTest, GivesTheValueOfEachPosition) {
    const WorkedValue& value = GetParam();
    ForEachSimdLevel([&] {
        for (int32_t count = 1; count <= 6; ++count) {
            std::vector<Pixel32> row(count, value.layer);
            const std::vector<Pixel32> paint(count, value.paint);
            const std::vector<int32_t> mask(count, value.mask);
            value.kernel(count, row.data(), paint.data(), mask.data(), value.strength);
            for (int32_t i = 0; i < count; ++i) {
                const bool tail = count % 2 == 1 && i == count - 1;
                EXPECT_EQ(row[i], tail ? value.atTail : value.atPair)
                    << "count " << count << " pixel " << i;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Values, BrushWorkedValueTest, ::testing::ValuesIn(kWorkedValues),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(BrushPaint, SecondDabRaisesAlphaAgain) {
    ForEachSimdLevel([] {
        std::vector<Pixel32> row(3, Grey(0, 0));
        const std::vector<Pixel32> paint(3, Grey(255, 0));
        const std::vector<int32_t> mask(3, 128);
        NormalBrushPaintSSE2(3, row.data(), paint.data(), mask.data(), 256);
        for (Pixel32 pixel : row) EXPECT_EQ(AlphaOf(pixel), 127);
        NormalBrushPaintSSE2(3, row.data(), paint.data(), mask.data(), 256);
        for (Pixel32 pixel : row) EXPECT_EQ(AlphaOf(pixel), 191);
    });
}

}  // namespace
}  // namespace quillon::testing
