// Perspective rotation: the identity smoothing at angle 0, the perspective of the 200 x 100
// card, the insets from double rounding, folding past 90 degrees, turning over at 180, tiny
// images, progress and cancel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "filter_index.h"
#include "geometry_test_support.h"

namespace {

using namespace geometry_test;
using plugin::ChannelOf;

constexpr int32_t kVertical = tamarind::kRotateVertical;
constexpr int32_t kHorizontal = tamarind::kRotateHorizontal;

// The columns of row y that show the picture (everything else is background).
std::vector<int32_t> PictureColumns(HostImage& image, int32_t y) {
    std::vector<int32_t> columns;
    for (int32_t x = 0; x < image.Record()->header.width; ++x) {
        if (image.At(x, y) != kBackground) columns.push_back(x);
    }
    return columns;
}

std::vector<int32_t> Span(int32_t first, int32_t last) {
    std::vector<int32_t> values;
    for (int32_t v = first; v <= last; ++v) values.push_back(v);
    return values;
}

class RotationBothAxes : public ::testing::TestWithParam<int32_t> {};

// Every pixel maps onto itself, yet takes (8 centre + its neighbours) / (8 + n) in blue, green
// and red, with n the neighbours inside the image; alpha stays exactly. A card longer than
// 65536 along the turning line takes the quotients in 64 bits.
TEST_P(RotationBothAxes, AngleZeroWithoutPerspectiveSmoothsEachPixelWithItsNeighbours) {
    const bool vertical = GetParam() == kVertical;
    for (const auto& [along, across] : {std::pair{6, 5}, {70001, 3}}) {
        const int32_t width = vertical ? along : across, height = vertical ? across : along;
        HostImage image(width, height);
        FillNoise(image, 7);
        const std::vector<Pixel32> before = image.Pixels();
        RunFilter(GetParam(), image, {0, 1000});

        const auto at = [&](int32_t x, int32_t y) { return before[std::size_t(y) * width + x]; };
        int32_t mismatches = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                int32_t sums[3] = {}, n = 0;
                for (int32_t c = 0; c < 3; ++c) sums[c] = 8 * ChannelOf(at(x, y), c);
                const int32_t neighbours[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
                for (const auto& [nx, ny] : neighbours) {
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    for (int32_t c = 0; c < 3; ++c) sums[c] += ChannelOf(at(nx, ny), c);
                    ++n;
                }
                const Pixel32 expected = MakePixel(sums[0] / (8 + n), sums[1] / (8 + n),
                                                   sums[2] / (8 + n), ChannelOf(at(x, y), 3));
                if (image.At(x, y) != expected && mismatches++ == 0) {
                    ADD_FAILURE() << width << "x" << height << " first at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << width << "x" << height;
        const SurfaceRecord& record = *image.Record();
        EXPECT_EQ(record.dirtyLeft, 0);
        EXPECT_EQ(record.dirtyTop, 0);
        EXPECT_EQ(record.dirtyRight, width - 1);
        EXPECT_EQ(record.dirtyBottom, height - 1);
    }
}

// Past 90 degrees the card turns over: at 180 (no perspective, even length along the tilt)
// destination line u shows source line L - u, so line 0 is background, and the result is
// the angle-0 result of the flipped image moved on by one line.
TEST_P(RotationBothAxes, AngleOneEightyShowsTheImageTurnedOver) {
    constexpr int32_t kWidth = 6, kHeight = 4;
    const bool vertical = GetParam() == kVertical;
    HostImage turned(kWidth, kHeight), flipped(kWidth, kHeight);
    FillNoise(turned, 11);
    Fill(flipped, [&](int32_t x, int32_t y) {
        return vertical ? turned.At(x, kHeight - 1 - y) : turned.At(kWidth - 1 - x, y);
    });
    RunFilter(GetParam(), turned, {180, 1000});
    RunFilter(GetParam(), flipped, {0, 1000});
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t line = vertical ? y : x;
            const Pixel32 expected = line == 0  ? kBackground
                                     : vertical ? flipped.At(x, y - 1)
                                                : flipped.At(x - 1, y);
            EXPECT_EQ(turned.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_P(RotationBothAxes, NinetyDegreesLeavesTheImageUnchangedWithoutProgress) {
    HostImage image(8, 8);
    FillNoise(image, 3);
    EXPECT_TRUE(RunReporting(GetParam(), image, {90, 300}).empty());
    EXPECT_TRUE(image.UnchangedButModified());
}

// One pixel across the tilt gives D = 0, one along it Lv < 2: either way nothing changes.
TEST_P(RotationBothAxes, ImagesOnePixelWideOrHighAreLeftUnchanged) {
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 7}, {7, 1}}) {
        for (const int32_t angle : {0, 30, 180}) {
            HostImage image(width, height);
            FillNoise(image, 5);
            EXPECT_TRUE(RunReporting(GetParam(), image, {angle, 0}).empty());
            EXPECT_TRUE(image.UnchangedButModified()) << width << "x" << height << " " << angle;
        }
    }
}

TEST_P(RotationBothAxes, ReportsEachRowAndACancelLeavesTheImageUnchanged) {
    HostImage image(4, 4);
    FillNoise(image, 9);
    EXPECT_EQ(RunReporting(GetParam(), image, {30, 300}, 0), std::vector<int32_t>{0});
    EXPECT_TRUE(image.UnchangedButModified());
    EXPECT_EQ(RunReporting(GetParam(), image, {30, 300}, 3), (std::vector<int32_t>{0, 25, 50, 75}));
    EXPECT_TRUE(image.UnchangedButModified());
    EXPECT_EQ(RunReporting(GetParam(), image, {30, 300}), (std::vector<int32_t>{0, 25, 50, 75}));
    EXPECT_FALSE(image.UnchangedButModified());
}

INSTANTIATE_TEST_SUITE_P(Axes, RotationBothAxes, ::testing::Values(kVertical, kHorizontal),
                         [](const auto& info) {
                             return info.param == kVertical ? "Vertical" : "Horizontal";
                         });

// 200 x 100, angle 0, distortion 300: cu = 50, cv = 100, D = 50, K = 70. The top line (o = -50)
// is drawn 60 long and the bottom one (o = 49) 198 long, centred.
TEST(RotateVertical, ThePerspectiveOfTheTwoHundredByHundredCard) {
    HostImage image(200, 100);
    Fill(image, PositionPixel);
    RunFilter(kVertical, image, {0, 300});
    EXPECT_EQ(PictureColumns(image, 0), Span(70, 129));
    EXPECT_EQ(PictureColumns(image, 99), Span(1, 198));
    // (70, 0) reads (0, 0), with (4, 1) from the line below and (4, 0) beside it (its left
    // neighbour falls outside): blue (0 + 4 + 4) / 10, green 1 / 10, red (0 + 17 + 12) / 10.
    EXPECT_EQ(image.At(70, 0), MakePixel(0, 0, 2, 255));
    // (100, 0) reads (100, 0), (100, 1) and (97, 0), (103, 0): red (8 * 44 + 49 + 35 + 53) / 11.
    EXPECT_EQ(image.At(100, 0), MakePixel(100, 0, 44, 255));
    EXPECT_EQ(image.At(129, 0), MakePixel(195, 0, 74, 255));
    EXPECT_EQ(image.At(1, 99), MakePixel(0, 98, 239, 255));
    // The middle line is drawn at full length: only the smoothing shows.
    EXPECT_EQ(image.At(100, 50), MakePixel(100, 50, 38, 255));
}

// 700 * 0.001 is 0.7000000000000001, so K = trunc(0.29999999999999993 * 100) = 29: the top line
// is 142 long (x = 29..170), not 140.
TEST(RotateVertical, DistortionSevenHundredGivesAnInsetOfTwentyNine) {
    HostImage image(200, 100);
    Fill(image, PositionPixel);
    RunFilter(kVertical, image, {0, 700});
    EXPECT_EQ(PictureColumns(image, 0), Span(29, 170));
}

TEST(RotateHorizontal, ThePerspectiveRunsDownTheColumns) {
    HostImage image(100, 200);
    Fill(image, [](int32_t x, int32_t y) { return PositionPixel(y, x); });
    RunFilter(kHorizontal, image, {0, 300});
    for (int32_t y = 0; y < 200; ++y) {
        EXPECT_EQ(image.At(0, y) != kBackground, y >= 70 && y <= 129) << y;
        EXPECT_EQ(image.At(99, y) != kBackground, y >= 1 && y <= 198) << y;
    }
    // The same card as the vertical rotation's, transposed (channels follow the transposition).
    EXPECT_EQ(image.At(0, 100), MakePixel(100, 0, 44, 255));
}

// 120 degrees on 100 rows: c = 0.49999999994815825 after folding, s = -1, D = 24. Rows 26..74
// show the picture upside down (row 26 from source row 98, row 50 from 50, row 74 from 1); the
// other 51 rows are background.
TEST(RotateVertical, OneHundredTwentyDegreesFoldsAndTurnsTheCard) {
    HostImage image(10, 100);
    Fill(image, [](int32_t x, int32_t y) { return MakePixel(x, 2 * y, 0, 255); });
    RunFilter(kVertical, image, {120, 1000});
    for (int32_t y = 0; y < 100; ++y) {
        const bool picture = y >= 26 && y <= 74;
        EXPECT_EQ(PictureColumns(image, y).size(), picture ? 10u : 0u) << y;
    }
    // Green is twice the source row: (8 * 196 + 192 + 2 * 196) / 11 at row 26 (its line -25 lies
    // beyond the card), (8 * 100 + 104 + 94 + 2 * 100) / 12 at row 50, (8 * 2 + 6 + 2 * 2) / 11
    // at row 74.
    EXPECT_EQ(ChannelOf(image.At(5, 26), plugin::kGreen), 195);
    EXPECT_EQ(ChannelOf(image.At(5, 50), plugin::kGreen), 99);
    EXPECT_EQ(ChannelOf(image.At(5, 74), plugin::kGreen), 2);
}

// Distortion 0 on an even length (K = cv = 4, D = 3): the far line has length 0 and is
// entirely background; the lines after it are (o K) / D - K + 8 = 2, 3, 4, 5 and 6 long.
TEST(RotateVertical, WithoutDistortionTheFarEdgeShrinksToNothing) {
    HostImage image(8, 6);
    Fill(image, PositionPixel);
    RunFilter(kVertical, image, {0, 0});
    EXPECT_TRUE(PictureColumns(image, 0).empty());
    EXPECT_EQ(PictureColumns(image, 1), Span(3, 4));
    EXPECT_EQ(PictureColumns(image, 2), Span(3, 5));
    EXPECT_EQ(PictureColumns(image, 3), Span(2, 5));
    EXPECT_EQ(PictureColumns(image, 5), Span(1, 6));
}

// Values the host never sends: the inset K would not fit any integer; nothing changes.
TEST(RotateVertical, ADistortionBeyondAnyInsetLeavesTheImageUnchanged) {
    HostImage image(4000, 2);
    Fill(image, PositionPixel);
    RunFilter(kVertical, image, {0, INT32_MIN});
    EXPECT_TRUE(image.UnchangedButModified());
    // Far outside 0..1000 but representable: runs, and the far edge is drawn longer.
    RunFilter(kVertical, image, {0, 3000});
    EXPECT_EQ(PictureColumns(image, 0).size(), 4000u);
}

}  // namespace
