// Alpha boundary shrink and expand: the cases that pin the four-way step, the image's edge,
// the thresholds at both ends, colour bytes kept, progress across passes, and a cancel keeping
// the finished passes only.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "filter_index.h"
#include "run_filter.h"

namespace {

using plugin_test::HostImage;
using shadow_test::Alphas;
using shadow_test::RunFilter;
using shadow_test::SetAlphas;
using Grid = std::vector<std::vector<int>>;

constexpr int32_t kShrink = tamarind::kShrinkAlphaBoundary;
constexpr int32_t kExpand = tamarind::kExpandAlphaBoundary;

Grid Filled(int side, int alpha) {
    return Grid(side, std::vector<int>(side, alpha));
}

// A side x side opaque square inside a transparent frame of the image's size.
Grid Centre(int image, int side) {
    Grid grid = Filled(image, 0);
    const int from = (image - side) / 2;
    for (int y = from; y < from + side; ++y) {
        for (int x = from; x < from + side; ++x) grid[y][x] = 255;
    }
    return grid;
}

TEST(AlphaBoundary, ShrinkAtThresholdZeroPeelsOnlyTheImagesOuterRing) {
    // No alpha is below 0, so a pixel is an edge only beside the image's border: the ring that
    // the first pass cleared does not count as below the threshold in the second.
    HostImage host(10, 10, 0xFF405060);
    RunFilter(kShrink, host, {0, 2});
    EXPECT_EQ(Alphas(host), Centre(10, 8));
    // Only alpha changes: every colour is still the one lent.
    for (const uint32_t pixel : host.Pixels()) EXPECT_EQ(pixel & 0x00FFFFFF, 0x405060u);
    EXPECT_EQ(host.Record()->dirtyLeft, 0);
    EXPECT_EQ(host.Record()->dirtyBottom, 9);
}

TEST(AlphaBoundary, ShrinkAtThresholdOnePeelsOneRingPerPass) {
    HostImage host(10, 10, 0xFF405060);
    RunFilter(kShrink, host, {1, 2});
    EXPECT_EQ(Alphas(host), Centre(10, 6));
}

TEST(AlphaBoundary, ShrinkClearsAPixelBelowTheThresholdAndItsFourNeighbours) {
    HostImage host(5, 5);
    Grid alphas = Filled(5, 255);
    alphas[2][2] = 150;
    SetAlphas(host, alphas);
    RunFilter(kShrink, host, {200, 1});
    const Grid expected = {{0, 0, 0, 0, 0},
                           {0, 255, 0, 255, 0},
                           {0, 0, 0, 0, 0},
                           {0, 255, 0, 255, 0},
                           {0, 0, 0, 0, 0}};
    EXPECT_EQ(Alphas(host), expected);
}

TEST(AlphaBoundary, ExpandGrowsFourWayAndIgnoresWhatLiesOutsideTheImage) {
    HostImage host(5, 5);
    Grid alphas = Filled(5, 0);
    alphas[2][2] = 1;
    alphas[0][4] = 1;  // a corner: it grows only into the image
    SetAlphas(host, alphas, 0x00ABCDEF);
    RunFilter(kExpand, host, {0, 1});
    const Grid expected = {{0, 0, 0, 255, 255},
                           {0, 0, 255, 0, 255},
                           {0, 255, 255, 255, 0},
                           {0, 0, 255, 0, 0},
                           {0, 0, 0, 0, 0}};
    EXPECT_EQ(Alphas(host), expected);
    // Pixels that become opaque show the colour they held while transparent.
    EXPECT_EQ(host.At(2, 3), 0xFFABCDEFu);
}

TEST(AlphaBoundary, NothingLiesAboveThresholdFullSoExpandChangesNothing) {
    HostImage host(4, 4);
    SetAlphas(host, {{0, 255, 254, 1}, {255, 0, 0, 0}, {7, 7, 7, 7}, {0, 0, 0, 0}});
    const std::vector<uint32_t> before = host.Pixels();
    RunFilter(kExpand, host, {255, 3});
    EXPECT_EQ(host.Pixels(), before);
}

TEST(AlphaBoundary, EachPassReadsThePreviousPassOnly) {
    // Threshold 100 on one row: 150 at x = 2 is the region; each pass grows it by one pixel.
    HostImage host(7, 1);
    SetAlphas(host, {{0, 50, 150, 100, 0, 0, 0}});
    RunFilter(kExpand, host, {100, 1});
    EXPECT_EQ(Alphas(host), (Grid{{0, 255, 255, 255, 0, 0, 0}}));
    RunFilter(kExpand, host, {100, 2});
    EXPECT_EQ(Alphas(host), (Grid{{255, 255, 255, 255, 255, 255, 0}}));
}

TEST(AlphaBoundary, PassesBeyondTheEmptyImageStillReportEveryRow) {
    HostImage host(3, 3, 0xFFFFFFFF);
    RunFilter(kShrink, host, {1, 4});
    EXPECT_EQ(Alphas(host), Filled(3, 0));
    std::vector<int32_t> expected;
    for (int row = 0; row < 12; ++row) expected.push_back(row * 100 / 12);
    EXPECT_EQ(plugin_test::ReportedPercents(), expected);
}

// Far beyond the listed 32 passes, the passes after the image stops changing report each
// percentage once: two billion passes end as 32 do, in a few hundred calls at most.
TEST(AlphaBoundary, AHugePassCountEndsOnceTheImageStopsChanging) {
    for (const int32_t filter : {kShrink, kExpand}) {
        HostImage few(9, 7), huge(9, 7);
        Grid alphas = Centre(9, 3);
        alphas.resize(7);
        SetAlphas(few, alphas);
        SetAlphas(huge, alphas);
        RunFilter(filter, few, {100, 32});
        RunFilter(filter, huge, {100, INT32_MAX});
        EXPECT_EQ(huge.Pixels(), few.Pixels()) << filter;
        const std::vector<int32_t> percents = plugin_test::ReportedPercents();
        // A report per row of the passes that still change the image, then one per percentage.
        EXPECT_LE(percents.size(), 200u) << filter;
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << filter;
        EXPECT_EQ(percents.back(), 99) << filter;
    }
}

TEST(AlphaBoundary, CancelKeepsTheFinishedPassesAndDropsTheCurrentOne) {
    for (const int32_t cancelAt : {0, 1, 3, 5}) {
        HostImage host(6, 3, 0xFF000000);
        plugin_test::callbackLog.cancelAtCall = cancelAt;
        RunFilter(kShrink, host, {0, 3});
        plugin_test::callbackLog.cancelAtCall = -1;
        // Three rows per pass: calls 0..2 are the first pass, 3..5 the second.
        if (cancelAt < 3) {
            EXPECT_TRUE(host.UnchangedButModified()) << cancelAt;
        } else {
            EXPECT_EQ(Alphas(host),
                      (Grid{{0, 0, 0, 0, 0, 0}, {0, 255, 255, 255, 255, 0}, {0, 0, 0, 0, 0, 0}}))
                << cancelAt;
        }
    }
}

TEST(AlphaBoundary, NoPassesOrTooFewValuesChangeNothing) {
    HostImage host(3, 3, 0xFFFFFFFF);
    RunFilter(kShrink, host, {0, 0});
    RunFilter(kShrink, host, {0, -5});
    RunFilter(kExpand, host, {0});
    EXPECT_TRUE(host.UnchangedButModified());
}

// One pass as the four-way rule reads, pixel by pixel, with a missing neighbour counting as
// below every threshold for shrink and as nothing for expand.
Grid OnePass(const Grid& alphas, int32_t filter, int threshold) {
    const int height = int(alphas.size()), width = int(alphas[0].size());
    Grid result = alphas;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = alphas[y][x];
            bool shrinks = alpha < threshold;
            bool expands = alpha > threshold;
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int nx = x + step[0], ny = y + step[1];
                const bool inside = nx >= 0 && nx < width && ny >= 0 && ny < height;
                shrinks = shrinks || !inside || alphas[ny][nx] < threshold;
                expands = expands || (inside && alphas[ny][nx] > threshold);
            }
            if (filter == kShrink && shrinks) result[y][x] = 0;
            if (filter == kExpand && expands) result[y][x] = 255;
        }
    }
    return result;
}

// Every width and height up to a few groups of four, alphas on and beside the threshold: the
// rows' inner pixels, their ends and the frame all follow the one rule.
TEST(AlphaBoundary, EveryPixelFollowsTheFourWayRuleAtAnySize) {
    std::mt19937 random(15);
    for (const int32_t filter : {kShrink, kExpand}) {
        for (const int threshold : {INT_MIN, -1, 0, 1, 128, 254, 255, 256}) {
            // The alphas just below, at and just above the threshold (clamped before the step,
            // so INT_MIN takes none).
            const int near[] = {0, 255, std::clamp(threshold, 1, 256) - 1,
                                std::clamp(threshold, 0, 255), std::clamp(threshold, -1, 254) + 1};
            for (int height = 1; height <= 4; ++height) {
                for (int width = 1; width <= 14; ++width) {
                    Grid alphas(height, std::vector<int>(width));
                    for (auto& row : alphas) {
                        for (int& alpha : row) alpha = near[random() % 5];
                    }
                    HostImage host(width, height);
                    SetAlphas(host, alphas, 0x00ABCDEF);
                    RunFilter(filter, host, {threshold, 1});
                    ASSERT_EQ(Alphas(host), OnePass(alphas, filter, threshold))
                        << filter << " " << threshold << " " << width << "x" << height;
                    for (const uint32_t pixel : host.Pixels()) {
                        ASSERT_EQ(pixel & 0x00FFFFFF, 0xABCDEFu);
                    }
                }
            }
        }
    }
}

}  // namespace
