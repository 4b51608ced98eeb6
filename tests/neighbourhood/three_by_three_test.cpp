// The two 3 x 3 filters on small blocks: the exchange sort's tie order and the centre's alpha,
// the mean's rounding, the untouched border, images too small to have an inside, and positions
// outside 0..8.
#include <gtest/gtest.h>

#include <climits>

#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"
#include "pixel.h"

namespace {

using namespace rozadiv_test;
using plugin::MakePixel;
using rozadiv::kEightNeighbourFilter;
using rozadiv::kMeanFilter;

// A 3 x 3 image whose pixels are numbered as the block gathers them: column by column.
straightforward::Image Block(const uint32_t (&numbered)[9]) {
    straightforward::Image image = Filled(3, 3, 0);
    for (int i = 0; i < 9; ++i) image.At(i / 3, i % 3) = numbered[i];
    return image;
}

uint32_t CentreAfter(int32_t filter, const straightforward::Image& image,
                     const std::vector<int32_t>& values) {
    auto host = Lend(image);
    RunFilter(filter, *host, values);
    return host->At(1, 1);
}

// Key = blue + green + red; pixel i gets the alpha 0xF0 + i so its colour can be told apart.
uint32_t Keyed(int key, int i, int spread = 0) {
    return MakePixel(key - spread, spread, 0, 0xF0 + i);
}

TEST(EightNeighbourFilter, EqualKeysKeepTheOrderTheExchangeSortLeaves) {
    // Keys 5, 5, 3 first: the sort gives the order 2, 1, 0, ...
    const uint32_t block[9] = {Keyed(5, 0),  Keyed(5, 1, 5), Keyed(3, 2),
                               Keyed(90, 3), Keyed(91, 4),   Keyed(92, 5),
                               Keyed(93, 6), Keyed(94, 7),   Keyed(95, 8)};
    const straightforward::Image image = Block(block);
    const uint32_t centreAlpha = block[4] & 0xFF000000;
    EXPECT_EQ(CentreAfter(kEightNeighbourFilter, image, {0}), (block[2] & 0xFFFFFF) | centreAlpha);
    EXPECT_EQ(CentreAfter(kEightNeighbourFilter, image, {1}), (block[1] & 0xFFFFFF) | centreAlpha);
    EXPECT_EQ(CentreAfter(kEightNeighbourFilter, image, {2}), (block[0] & 0xFFFFFF) | centreAlpha);
}

TEST(EightNeighbourFilter, PositionsPickByBrightnessSumAndTheAlphaIsTheCentres) {
    const int keys[9] = {80, 10, 70, 20, 60, 30, 50, 40, 0};
    uint32_t block[9];
    for (int i = 0; i < 9; ++i) block[i] = Keyed(keys[i], i);
    const straightforward::Image image = Block(block);
    struct Case {
        int32_t position;
        int pixel;
    };
    for (const Case c : {Case{0, 8}, Case{4, 7}, Case{8, 0}, Case{1, 1}, Case{7, 2}}) {
        EXPECT_EQ(CentreAfter(kEightNeighbourFilter, image, {c.position}),
                  (block[c.pixel] & 0xFFFFFF) | (block[4] & 0xFF000000))
            << c.position;
    }
}

TEST(EightNeighbourFilter, OneColourWithDifferingAlphasStaysAsItIs) {
    std::mt19937 generator(7);
    straightforward::Image image = Filled(6, 5, 0);
    for (uint32_t& pixel : image.pixels) pixel = 0x123456 | uint32_t(generator() & 0xFF) << 24;
    for (int32_t position = 0; position <= 8; ++position) {
        auto host = Lend(image);
        RunFilter(kEightNeighbourFilter, *host, {position});
        EXPECT_EQ(Pixels(*host).pixels, image.pixels) << position;
    }
}

TEST(MeanFilter, RoundsEachChannelToNearest) {
    // Blue: one 255 (255 / 9 = 28.33); green: four (113.33); red: five (141.67); alpha: all.
    uint32_t block[9];
    for (int i = 0; i < 9; ++i) {
        block[i] = MakePixel(i == 0 ? 255 : 0, i < 4 ? 255 : 0, i >= 4 ? 255 : 0, 255);
    }
    EXPECT_EQ(CentreAfter(kMeanFilter, Block(block), {}), MakePixel(28, 113, 142, 255));
}

TEST(ThreeByThreeFilters, TheBorderStaysAndOnlyTheInsideIsDirty) {
    std::mt19937 generator(11);
    const straightforward::Image image = RandomImage(6, 5, generator);
    for (const int32_t filter : {kEightNeighbourFilter, kMeanFilter}) {
        auto host = Lend(image);
        RunFilter(filter, *host, {4});
        const straightforward::Image out = Pixels(*host);
        for (int32_t y = 0; y < 5; ++y) {
            for (int32_t x = 0; x < 6; ++x) {
                if (x == 0 || y == 0 || x == 5 || y == 4) {
                    EXPECT_EQ(out.At(x, y), image.At(x, y));
                }
            }
        }
        const SurfaceRecord& record = *host->Record();
        EXPECT_EQ(record.dirtyLeft, 1);
        EXPECT_EQ(record.dirtyTop, 1);
        EXPECT_EQ(record.dirtyRight, 4);
        EXPECT_EQ(record.dirtyBottom, 3);
    }
}

TEST(ThreeByThreeFilters, ImagesWithoutAnInsideAreLeftExactlyAsTheyWere) {
    std::mt19937 generator(3);
    struct Size {
        int32_t width, height;
        bool reportsProgress;  // rows 1 .. H - 2 still report, with nothing to write in them
    };
    for (const Size size : {Size{2, 2, false}, Size{1, 7, true}, Size{7, 1, false},
                            Size{2, 6, true}, Size{6, 2, false}, Size{1, 1, false}}) {
        for (const int32_t filter : {kEightNeighbourFilter, kMeanFilter}) {
            const straightforward::Image image = RandomImage(size.width, size.height, generator);
            auto host = Lend(image);
            plugin_test::callbackLog = {};
            RunFilter(filter, *host, {4});
            EXPECT_EQ(Pixels(*host).pixels, image.pixels);
            EXPECT_TRUE(host->UnchangedButModified()) << size.width << " x " << size.height;
            EXPECT_EQ(plugin_test::callbackLog.reports.empty(), !size.reportsProgress);
        }
    }
}

TEST(EightNeighbourFilter, PositionsOutsideTheOrderListLeaveTheImageAlone) {
    std::mt19937 generator(5);
    const straightforward::Image image = RandomImage(5, 5, generator);
    for (const int32_t position : {-1, 9, 100, INT_MIN, INT_MAX}) {
        auto host = Lend(image);
        plugin_test::callbackLog = {};
        RunFilter(kEightNeighbourFilter, *host, {position});
        EXPECT_EQ(Pixels(*host).pixels, image.pixels) << position;
        EXPECT_TRUE(host->UnchangedButModified()) << position;
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty()) << position;
    }
}

}  // namespace
