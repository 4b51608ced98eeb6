// Seam reduction: the worked edge values, mirrored bands, alpha, bands that overlap or reach
// beyond the image, progress over both passes, cancels and regions without a band.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "filter_index.h"
#include "geometry_test_support.h"

namespace {

using namespace geometry_test;
using plugin::ChannelOf;

constexpr int32_t kSeams = tamarind::kReduceSeams;

int32_t Red(Pixel32 pixel) {
    return ChannelOf(pixel, plugin::kRed);
}

// a = 32, w(0) = 132: left 200 - ((100 * 132) >> 8) = 149, right 100 - ((-100 * 132) >> 8) =
// 152; the two cross the middle value rather than meet. Columns stay uniform down the image,
// so the top and bottom bands blend each pixel toward an equal one and change nothing.
TEST(ReduceSeams, TheLeftAndRightEdgesCrossTheMiddle) {
    HostImage image(64, 3);
    Fill(image, [](int32_t x, int32_t) {
        return MakePixel(x, 9, x == 0 ? 200 : x == 63 ? 100 : 150, 255 - x);
    });
    RunFilter(kSeams, image, {32});
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(Red(image.At(0, y)), 149);
        EXPECT_EQ(Red(image.At(63, y)), 152);
    }
    // Blue moves by the weight too: column 0 (blue 0) toward 63, column 63 toward 0.
    EXPECT_EQ(image.At(0, 1), MakePixel(0 - ((-63 * 132) >> 8), 9, 149, 255));
    EXPECT_EQ(image.At(63, 1), MakePixel(63 - ((63 * 132) >> 8), 9, 152, 192));
}

// Columns mirrored left to right and rows mirrored top to bottom: every reference equals its
// pixel, and nothing changes.
TEST(ReduceSeams, MirroredBandsStayAsTheyAre) {
    HostImage image(20, 15);
    HostImage noise(20, 15);
    FillNoise(noise, 4);
    Fill(image,
         [&](int32_t x, int32_t y) { return noise.At(std::min(x, 19 - x), std::min(y, 14 - y)); });
    const std::vector<Pixel32> before = image.Pixels();
    RunFilter(kSeams, image, {8});
    EXPECT_EQ(image.Pixels(), before);
}

TEST(ReduceSeams, AlphaIsNeverTouched) {
    for (const int32_t region : {8, 32, 128}) {
        HostImage image(40, 30);
        FillNoise(image, 6);
        const std::vector<Pixel32> before = image.Pixels();
        RunFilter(kSeams, image, {region});
        const std::vector<Pixel32> after = image.Pixels();
        bool changed = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] >> 24, before[i] >> 24);
            changed |= after[i] != before[i];
        }
        EXPECT_TRUE(changed) << region;
    }
}

// 2 x 1 with a = 8: both columns lie in both bands. i = 0 (w 144): left 200 -> 144, right
// 100 -> 157. i = 1 (w 128): the left band's pixel is now column 1 (157, toward the copy's 200)
// -> 179, the right band's column 0 (144, toward 100) -> 122. The iterations i = 2..7 lie
// outside, and one row makes the top and bottom pass blend each pixel toward itself.
TEST(ReduceSeams, OverlappingBandsBlendTwiceFromTheChangingImage) {
    HostImage image(2, 1);
    image.At(0, 0) = MakePixel(0, 0, 200, 255);
    image.At(1, 0) = MakePixel(0, 0, 100, 255);
    EXPECT_EQ(RunReporting(kSeams, image, {8}).size(), 16u);
    EXPECT_EQ(image.At(0, 0), MakePixel(0, 0, 122, 255));
    EXPECT_EQ(image.At(1, 0), MakePixel(0, 0, 179, 255));
}

// The corners are in both passes; the second blends toward values that carry the first.
TEST(ReduceSeams, CornersBlendInBothPasses) {
    HostImage image(2, 2);
    image.At(0, 0) = MakePixel(0, 0, 200, 255);
    image.At(1, 0) = MakePixel(0, 0, 100, 255);
    image.At(0, 1) = MakePixel(0, 0, 0, 255);
    image.At(1, 1) = MakePixel(0, 0, 0, 255);
    RunFilter(kSeams, image, {8});
    // After the first pass row 0 is 122, 179 and row 1 stays 0, 0. Second pass, column 0:
    // i = 0: top 122 -> 122 - ((122 * 144) >> 8) = 54, bottom 0 -> 0 - ((-122 * 144) >> 8) = 69;
    // i = 1: top is row 1 (69, toward 122) -> 69 - ((-53 * 128) >> 8) = 96, bottom is row 0
    // (54, toward 0) -> 54 - ((54 * 128) >> 8) = 27.
    EXPECT_EQ(Red(image.At(0, 0)), 27);
    EXPECT_EQ(Red(image.At(0, 1)), 96);
}

TEST(ReduceSeams, ABandWiderThanTheImageStaysInside) {
    HostImage image(5, 3);
    FillNoise(image, 8);
    EXPECT_EQ(RunReporting(kSeams, image, {128}).size(), 256u);
    const SurfaceRecord& record = *image.Record();
    EXPECT_EQ(record.dirtyLeft, 0);
    EXPECT_EQ(record.dirtyTop, 0);
    EXPECT_EQ(record.dirtyRight, 4);
    EXPECT_EQ(record.dirtyBottom, 2);

    HostImage single(1, 1, MakePixel(1, 2, 3, 4));
    RunFilter(kSeams, single, {128});
    EXPECT_EQ(single.At(0, 0), MakePixel(1, 2, 3, 4));
}

// Far beyond the listed range, the steps outside the image report each percentage once: a band
// of 2^31 - 1 pixels on a 5 x 3 image gives the same result as one of 4097, in a hundred calls.
TEST(ReduceSeams, AHugeBandReportsEachIdlePercentageOnce) {
    HostImage wide(5, 3), huge(5, 3);
    FillNoise(wide, 8);
    FillNoise(huge, 8);
    RunFilter(kSeams, wide, {4097});
    const std::vector<int32_t> percents = RunReporting(kSeams, huge, {INT32_MAX});
    EXPECT_EQ(huge.Pixels(), wide.Pixels());
    // Steps 0..4 and 0..2 of each pass, and one report for every percentage in between.
    ASSERT_LE(percents.size(), 120u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 99);
}

// 2a reports: (100 i) / 2a in the first pass, (100 (a + i)) / 2a in the second; never 100.
TEST(ReduceSeams, ProgressRunsOverBothPasses) {
    HostImage image(40, 40);
    const std::vector<int32_t> percents = RunReporting(kSeams, image, {32});
    ASSERT_EQ(percents.size(), 64u);
    EXPECT_EQ(std::vector<int32_t>(percents.begin(), percents.begin() + 6),
              (std::vector<int32_t>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(percents[32], 50);
    EXPECT_EQ(percents.back(), 98);
    EXPECT_EQ(RunReporting(kSeams, image, {8}),
              (std::vector<int32_t>{0, 6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93}));
}

TEST(ReduceSeams, ACancelKeepsThePixelsAlreadyWritten) {
    HostImage image(10, 10);
    FillNoise(image, 12);
    const std::vector<Pixel32> before = image.Pixels();
    RunReporting(kSeams, image, {8}, 0);
    EXPECT_EQ(image.Pixels(), before);

    // Cancelled at the second report: only columns 0 and 9 have been blended.
    RunReporting(kSeams, image, {8}, 1);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const bool edge = x == 0 || x == 9;
            EXPECT_EQ(image.At(x, y) != before[std::size_t(y) * 10 + x], edge) << x << "," << y;
        }
    }

    // Cancelled at the first report of the second pass: the first pass is whole. With a = 8
    // on 20 rows, rows 8..11 lie in no top or bottom band, so there the cancelled run already
    // shows the final result.
    HostImage cancelled(10, 20), whole(10, 20);
    FillNoise(cancelled, 13);
    FillNoise(whole, 13);
    RunReporting(kSeams, cancelled, {8}, 8);
    RunFilter(kSeams, whole, {8});
    for (int32_t y = 8; y <= 11; ++y) EXPECT_EQ(Row(cancelled, y), Row(whole, y)) << y;
    EXPECT_NE(Row(cancelled, 0), Row(whole, 0));
    EXPECT_EQ(cancelled.Record()->dirtyBottom, 19);
}

// The filter as first described: each pass refers to a copy of the whole image taken before it.
std::vector<Pixel32> SeamsFromWholeCopies(std::vector<Pixel32> image, int32_t width, int32_t height,
                                          int32_t region) {
    for (const bool alongRows : {false, true}) {
        const std::vector<Pixel32> copy = image;
        const int32_t length = alongRows ? height : width, breadth = alongRows ? width : height;
        const auto index = [&](int32_t i, int32_t j) {
            return alongRows ? std::size_t(i) * width + j : std::size_t(j) * width + i;
        };
        const int32_t last = length - 1;
        for (int32_t i = 0; i < std::min(region, length); ++i) {
            const int32_t weight = 128 * (region - i + 1) / region;
            for (int32_t j = 0; j < breadth; ++j) {
                for (const auto& [moving, mirrored] : {std::pair{i, last - i}, {last - i, i}}) {
                    Pixel32& pixel = image[index(moving, j)];
                    const Pixel32 reference = copy[index(mirrored, j)];
                    Pixel32 blended = pixel & 0xFF000000u;
                    for (int32_t c = 0; c < 3; ++c) {
                        const int32_t p = ChannelOf(pixel, c), q = ChannelOf(reference, c);
                        blended |= Pixel32(p - (((p - q) * weight) >> 8)) << (8 * c);
                    }
                    pixel = blended;
                }
            }
        }
    }
    return image;
}

// Shapes where the bands are narrow, meet in the middle, overlap, or cover the image; wide and
// tall, so that rows and columns cannot be mixed up.
TEST(ReduceSeams, AgreesWithBlendingTowardWholeImageCopies) {
    struct Case {
        int32_t width, height, region;
    };
    for (const Case& c : {Case{37, 23, 8}, Case{23, 37, 8}, Case{16, 40, 8}, Case{19, 12, 11},
                          Case{9, 30, 32}, Case{30, 9, 128}}) {
        HostImage image(c.width, c.height);
        FillNoise(image, 15);
        const std::vector<Pixel32> expected =
            SeamsFromWholeCopies(image.Pixels(), c.width, c.height, c.region);
        RunFilter(kSeams, image, {c.region});
        EXPECT_EQ(image.Pixels(), expected) << c.width << " x " << c.height << ", " << c.region;
    }
}

// Region 0 would divide by zero in w(i); no region gives no band.
TEST(ReduceSeams, ARegionOfZeroOrLessChangesNothing) {
    for (const int32_t region : {0, -1, INT32_MIN}) {
        HostImage image(6, 6);
        FillNoise(image, 14);
        EXPECT_TRUE(RunReporting(kSeams, image, {region}).empty());
        EXPECT_TRUE(image.UnchangedButModified()) << region;
    }
}

}  // namespace
