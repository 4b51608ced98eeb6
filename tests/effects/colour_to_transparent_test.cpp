// Colour to transparent on small fixture images: the tolerance window and its clamps, alpha
// untouched in the test, the dirty rectangle, low bytes, progress and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "callback_recorder.h"
#include "expected_catalogue.h"
#include "filter_index.h"
#include "host_image.h"
#include "pixel.h"
#include "plugin_api.h"

namespace {

using plugin::MakePixel;
using plugin_test::callbackLog;
using plugin_test::HostImage;
using plugin_test::RecordingCallback;
using plugin_test::ReportedPercents;

const std::string kName = tamarind_test::HostName(tamarind::kColourToTransparent);

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t Transparent(uint32_t pixel) {
    return pixel & 0x00FFFFFF;
}

// Runs the filter with key (red, green, blue) and a range over a one-row image of pixels.
std::vector<uint32_t> RunOnRow(const std::vector<uint32_t>& pixels, int32_t red, int32_t green,
                               int32_t blue, int32_t range, SurfaceRecord* result = nullptr) {
    HostImage host(static_cast<int32_t>(pixels.size()), 1);
    for (std::size_t x = 0; x < pixels.size(); ++x) host.At(int32_t(x), 0) = pixels[x];
    const int32_t values[] = {red, green, blue, range};
    EXPECT_EQ(Execute(kName.c_str(), host.Record(), 4, values), 0);
    EXPECT_EQ(host.Record()->modified, 1);
    if (result != nullptr) *result = *host.Record();
    return host.Pixels();
}

TEST(ColourToTransparent, RangeZeroMatchesOnlyTheExactColourWhateverItsAlpha) {
    const uint32_t key = MakePixel(30, 20, 10, 255);
    const std::vector<uint32_t> row = {key,
                                       Transparent(key),
                                       MakePixel(30, 20, 10, 7),
                                       MakePixel(31, 20, 10, 255),
                                       MakePixel(30, 19, 10, 255),
                                       MakePixel(30, 20, 11, 255)};
    SurfaceRecord record;
    const std::vector<uint32_t> result = RunOnRow(row, 10, 20, 30, 0, &record);
    EXPECT_EQ(result, (std::vector<uint32_t>{Transparent(key), Transparent(key), Transparent(key),
                                             row[3], row[4], row[5]}));
    EXPECT_EQ(record.dirtyLeft, 0);
    EXPECT_EQ(record.dirtyRight, 2);
}

TEST(ColourToTransparent, TheDefaultsMakePureWhiteTransparent) {
    const std::vector<uint32_t> row = {0xFFFFFFFF, 0x80FFFFFF, 0xFFFEFFFF, 0x00FFFFFF};
    EXPECT_EQ(RunOnRow(row, 255, 255, 255, 0),
              (std::vector<uint32_t>{0x00FFFFFF, 0x00FFFFFF, 0xFFFEFFFF, 0x00FFFFFF}));
}

TEST(ColourToTransparent, TheWindowIsClampedAtBothEnds) {
    // Key red 250, green 0, blue 5, range 10: red 240..255, green 0..10, blue 0..15.
    struct Case {
        int red, green, blue;
        bool matches;
    };
    constexpr Case kCases[] = {
        {240, 0, 0, true},   {255, 10, 15, true}, {239, 0, 0, false},
        {250, 11, 5, false}, {250, 0, 16, false}, {250, 5, 0, true},
    };
    for (const Case& c : kCases) {
        const uint32_t pixel = MakePixel(c.blue, c.green, c.red, 200);
        SurfaceRecord record;
        const std::vector<uint32_t> result = RunOnRow({pixel}, 250, 0, 5, 10, &record);
        EXPECT_EQ(result[0], c.matches ? Transparent(pixel) : pixel)
            << c.red << " " << c.green << " " << c.blue;
        // A pixel just outside the window does not enlarge the dirty rectangle either.
        EXPECT_EQ(record.dirtyRight, c.matches ? 0 : -1);
    }
}

// Rows long enough for whole groups of four and a tail, channels on and beside both ends of
// the window (and at 0 and 255), under keys and ranges from the narrowest to the widest.
TEST(ColourToTransparent, EveryPixelOfALongRowFollowsTheWindow) {
    struct Key {
        int red, green, blue, range;
    };
    constexpr Key kKeys[] = {
        {250, 0, 5, 10}, {0, 255, 128, 0}, {128, 128, 128, 255}, {7, 200, 100, 3}};
    std::mt19937 random(3);
    for (const Key& key : kKeys) {
        const auto near = [&](int k) {
            const int choices[] = {
                k - key.range - 1, k - key.range, k, k + key.range, k + key.range + 1, 0, 255};
            return std::clamp(choices[random() % 7], 0, 255);
        };
        std::vector<uint32_t> row(67);
        for (uint32_t& pixel : row) {
            pixel = MakePixel(near(key.blue), near(key.green), near(key.red), random() % 256);
        }
        SurfaceRecord record;
        const std::vector<uint32_t> result =
            RunOnRow(row, key.red, key.green, key.blue, key.range, &record);
        int32_t first = -1, last = -1;
        for (std::size_t x = 0; x < row.size(); ++x) {
            const auto within = [&](int channel, int k) {
                return std::abs(plugin::ChannelOf(row[x], channel) - k) <= key.range;
            };
            const bool matches = within(plugin::kRed, key.red) &&
                                 within(plugin::kGreen, key.green) &&
                                 within(plugin::kBlue, key.blue);
            EXPECT_EQ(result[x], matches ? Transparent(row[x]) : row[x]) << key.red << " " << x;
            if (matches && first < 0) first = int32_t(x);
            if (matches) last = int32_t(x);
        }
        // The dirty rectangle spans the first and last match, wherever they fall in a group.
        EXPECT_EQ(record.dirtyLeft, first < 0 ? 67 : first) << key.red;
        EXPECT_EQ(record.dirtyRight, last) << key.red;
    }
}

TEST(ColourToTransparent, RangeFullClearsEveryAlphaAndDirtiesTheWholeImage) {
    HostImage host(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) host.At(x, y) = MakePixel(x * 60, y * 80, 255 - x, 255 - y);
    }
    const std::vector<uint32_t> before = host.Pixels();
    const int32_t values[] = {0, 128, 255, 255};
    Execute(kName.c_str(), host.Record(), 4, values);
    const std::vector<uint32_t> after = host.Pixels();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], Transparent(before[i]));
    EXPECT_EQ(host.Record()->dirtyLeft, 0);
    EXPECT_EQ(host.Record()->dirtyTop, 0);
    EXPECT_EQ(host.Record()->dirtyRight, 4);
    EXPECT_EQ(host.Record()->dirtyBottom, 3);
    EXPECT_TRUE(host.HostObjectsIntact());
}

TEST(ColourToTransparent, ValuesActByTheirLowByte) {
    const uint32_t pixel = MakePixel(0, 255, 44, 255);
    EXPECT_EQ(RunOnRow({pixel}, 300, -1, 256, 0)[0], Transparent(pixel));
}

TEST(ColourToTransparent, FewerThanFourValuesSkipTheFilter) {
    HostImage host(2, 2, 0xFFFFFFFF);
    const int32_t values[] = {255, 255, 255};
    EXPECT_EQ(Execute(kName.c_str(), host.Record(), 3, values), 0);
    EXPECT_TRUE(host.UnchangedButModified());
}

class ColourToTransparentProgress : public ::testing::Test {
  protected:
    void SetUp() override { callbackLog = {}; }
    // Three rows of white; the key is white.
    int32_t Run() {
        const int32_t values[] = {255, 255, 255, 0};
        return ProcessFilter(kName.c_str(), host_.Record(), 4, values, RecordingCallback);
    }
    HostImage host_{2, 3, 0xFFFFFFFF};
};

TEST_F(ColourToTransparentProgress, ReportsEachRowBeforeProcessingIt) {
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReportedPercents(), (std::vector<int32_t>{0, 33, 66}));
    EXPECT_EQ(host_.Pixels(), std::vector<uint32_t>(6, 0x00FFFFFF));
}

TEST_F(ColourToTransparentProgress, CancelAtTheFirstReportLeavesTheImageUnchanged) {
    callbackLog.cancelAtCall = 0;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(host_.UnchangedButModified());
}

TEST_F(ColourToTransparentProgress, CancelLaterKeepsTheRowsAbove) {
    callbackLog.cancelAtCall = 2;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host_.Pixels(), (std::vector<uint32_t>{0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
                                                     0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(host_.Record()->dirtyBottom, 1);
}

TEST_F(ColourToTransparentProgress, AnImageWithoutPixelsReportsNothing) {
    host_.Record()->bits = nullptr;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(callbackLog.reports.empty());
    EXPECT_EQ(host_.Pixels(), std::vector<uint32_t>(6, 0xFFFFFFFF));
    EXPECT_EQ(host_.Record()->dirtyRight, -1);
    EXPECT_EQ(host_.Record()->modified, 1);
}

}  // namespace
