// Known values of the SSE family, in rows of one to ten equal pixels, so that each value is seen
// at pair positions (in every width of group the vector loops take) and, in odd rows, at the
// tail: the +128 combination everywhere, and the pair and tail roundings of Multiply, Screen and
// Overlay2.
#include <gtest/gtest.h>

#include <vector>

#include "quillon.h"
#include "row_fixtures.h"

namespace quillon::testing {
namespace {

constexpr Pixel32 Grey(int value) {
    return MakePixel(value, value, value, 0);
}

struct WorkedValue {
    const char* what;
    QuillonRowBlend kernel;
    Pixel32 destination;
    Pixel32 source;
    int32_t weight;
    Pixel32 atPair;  // expected B, G, R at a pair position
    Pixel32 atTail;  // and as the last pixel of an odd row
};

const WorkedValue kWorkedValues[] = {
    {"normal white half onto black", SSE_NormalBlend, Grey(0), Grey(255), 128, Grey(128),
     Grey(128)},
    {"normal black half onto white", SSE_NormalBlend, Grey(255), Grey(0), 128, Grey(128),
     Grey(128)},
    {"multiply white onto white", SSE_MultiplyBlend, Grey(255), Grey(255), 256, Grey(254),
     Grey(255)},
    {"multiply mid onto mid", SSE_MultiplyBlend, Grey(128), Grey(128), 256, Grey(64), Grey(64)},
    {"screen black onto black", SSE_ScreenBlend, Grey(0), Grey(0), 256, Grey(1), Grey(0)},
    {"overlay2 black onto black", SSE_Overlay2Blend, Grey(0), Grey(0), 256, Grey(1), Grey(0)},
    {"overlay2 black onto white", SSE_Overlay2Blend, Grey(255), Grey(0), 256, Grey(1), Grey(0)},
    {"overlay2 200 onto 50", SSE_Overlay2Blend, Grey(50), Grey(200), 256, Grey(178), Grey(178)},
    {"overlay2 50 onto 200", SSE_Overlay2Blend, Grey(200), Grey(50), 256, Grey(77), Grey(77)},
    {"overlay2 white onto white", SSE_Overlay2Blend, Grey(255), Grey(255), 256, Grey(255),
     Grey(255)},
    {"overlay is the classic one", SSE_OverlayBlend, Grey(50), Grey(200), 256, Grey(78), Grey(78)},
    {"deepen keeps the destination on equal sums", SSE_DeepenBlend, MakePixel(10, 20, 30, 0),
     MakePixel(30, 20, 10, 0), 256, MakePixel(10, 20, 30, 0), MakePixel(10, 20, 30, 0)},
    {"lighten keeps the destination on equal sums", SSE_LightenBlend, MakePixel(10, 20, 30, 0),
     MakePixel(30, 20, 10, 0), 256, MakePixel(10, 20, 30, 0), MakePixel(10, 20, 30, 0)},
    {"deepen takes the larger sum", SSE_DeepenBlend, MakePixel(40, 30, 30, 0),
     MakePixel(41, 30, 30, 0), 256, MakePixel(41, 30, 30, 0), MakePixel(41, 30, 30, 0)},
    {"lighten keeps the smaller sum", SSE_LightenBlend, MakePixel(40, 30, 30, 0),
     MakePixel(41, 30, 30, 0), 256, MakePixel(40, 30, 30, 0), MakePixel(40, 30, 30, 0)},
    {"divide by black", SSE_DivideBlend, MakePixel(0, 1, 200, 0), Grey(0), 256,
     MakePixel(0, 255, 255, 0), MakePixel(0, 255, 255, 0)},
    {"weight 0 keeps the destination", SSE_ScreenBlend, MakePixel(3, 90, 250, 0), Grey(77), 0,
     MakePixel(3, 90, 250, 0), MakePixel(3, 90, 250, 0)},
};

class SseWorkedValueTest : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(SseWorkedValueTest, GivesTheValueOfEachPosition) {
    const WorkedValue& value = GetParam();
    constexpr int kDestinationAlpha = 0x40, kSourceAlpha = 0x90;
    std::vector<int32_t> table(256, 0);
    table[kSourceAlpha] = value.weight;
    ForEachSimdLevel([&] {
        for (int32_t count = 1; count <= 10; ++count) {
            std::vector<Pixel32> row(
                count, ColourWithAlpha(value.destination, Pixel32(kDestinationAlpha) << 24));
            const std::vector<Pixel32> source(
                count, ColourWithAlpha(value.source, Pixel32(kSourceAlpha) << 24));
            value.kernel(row.data(), source.data(), count, table.data());
            for (int32_t i = 0; i < count; ++i) {
                const bool tail = count % 2 == 1 && i == count - 1;
                const Pixel32 colour = tail ? value.atTail : value.atPair;
                EXPECT_EQ(row[i], ColourWithAlpha(colour, Pixel32(kDestinationAlpha) << 24))
                    << "count " << count << " pixel " << i;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Values, SseWorkedValueTest, ::testing::ValuesIn(kWorkedValues),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace quillon::testing
