// The bleed: the pull of one blend, its visiting order, the shared sample that carries across
// offsets outside the image and across pixels, rows from the bottom up, and the sizes that
// visit nothing or only the pixel itself.
#include <gtest/gtest.h>

#include <climits>

#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"
#include "pixel.h"

namespace {

using namespace rozadiv_test;
using plugin::MakePixel;
using rozadiv::kBleed;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

straightforward::Image Bled(const straightforward::Image& image, int32_t opacity, int32_t size) {
    auto host = Lend(image);
    RunFilter(kBleed, *host, {opacity, size});
    return Pixels(*host);
}

// One row, size 4: each pixel visits the 3 x 3 block, row by row from dy = -1, dx ascending.
TEST(Bleed, OneBlendPullsEachChannelByTheFlooredShare) {
    struct Case {
        int32_t opacity;
        uint32_t light, dark, expected;
    };
    constexpr Case kCases[] = {
        {255, kWhite, kBlack, kBlack},      // (0 - 255) * 255 >> 8 = -255
        {128, kWhite, kBlack, 0xFF7F7F7F},  // -128
        // Alpha follows the colour comparison and moves up: 0 + (255 * 255 >> 8) = 254.
        {255, 0x00FFFFFF, kBlack, 0xFE000000},
        {0, kWhite, kBlack, kWhite},
    };
    for (const Case& c : kCases) {
        // [dark, light]: the light pixel sees the dark one once at (-1, 0); the offsets after the
        // last in-image read carry the light pixel itself, which pulls nothing.
        straightforward::Image image = Filled(2, 1, c.light);
        image.At(0, 0) = c.dark;
        const straightforward::Image out = Bled(image, c.opacity, 4);
        EXPECT_EQ(out.At(1, 0), c.expected) << c.opacity;
        EXPECT_EQ(out.At(0, 0), c.dark);
    }
}

TEST(Bleed, TheSampleCarriesOverOffsetsOutsideTheImageAndIntoTheNextPixel) {
    // [white, black, white], size 4, opacity 128. Pixel 0 reads black at (+1, 0) and keeps it
    // for the three offsets of dy = +1 below the image: four pulls, 255 -> 127 -> 63 -> 31 -> 15.
    // Pixel 2 starts with pixel 1's last read (white, at (+1, 0)) and is pulled once, by (-1, 0).
    straightforward::Image image = Filled(3, 1, kWhite);
    image.At(1, 0) = kBlack;
    const straightforward::Image out = Bled(image, 128, 4);
    EXPECT_EQ(out.At(0, 0), 0xFF0F0F0Fu);
    EXPECT_EQ(out.At(1, 0), kBlack);
    EXPECT_EQ(out.At(2, 0), 0xFF7F7F7Fu);
}

TEST(Bleed, RowsRunFromTheBottomUp) {
    // A column [white above, black below]. The bottom row runs first and leaves black as the
    // sample, so the top pixel is pulled by the four offsets above and left of it, by the black
    // pixel below and by the offset after it: six pulls, 255 -> ... -> 3. Top-down it would be two.
    straightforward::Image image = Filled(1, 2, kWhite);
    image.At(0, 1) = kBlack;
    const straightforward::Image out = Bled(image, 128, 4);
    EXPECT_EQ(out.At(0, 0), 0xFF030303u);
    EXPECT_EQ(out.At(0, 1), kBlack);
}

TEST(Bleed, SizesThatVisitNothingButThePixelItselfChangeNothing) {
    std::mt19937 generator(31);
    const straightforward::Image image = RandomImage(6, 5, generator);
    // Size 2 (r = 1) visits only (0, 0); sizes 0 and 1 (r = 0) do not run at all.
    for (const int32_t size : {0, 1, -1, 2, 3}) {
        auto host = Lend(image);
        plugin_test::callbackLog = {};
        RunFilter(kBleed, *host, {255, size});
        EXPECT_EQ(Pixels(*host).pixels, image.pixels) << size;
        EXPECT_EQ(plugin_test::callbackLog.reports.empty(), size < 2) << size;
        if (size < 2) {
            EXPECT_TRUE(host->UnchangedButModified()) << size;
        }
    }
}

TEST(Bleed, ANegativeRadiusKeepsNoOffsetAndCopiesTheImageBack) {
    std::mt19937 generator(37);
    const straightforward::Image image = RandomImage(4, 3, generator);
    auto host = Lend(image);
    plugin_test::callbackLog = {};
    RunFilter(kBleed, *host, {255, -6});
    EXPECT_EQ(Pixels(*host).pixels, image.pixels);
    EXPECT_EQ(plugin_test::ReportedPercents(), (std::vector<int32_t>{0, 33, 66}));
    EXPECT_EQ(host->Record()->dirtyRight, 3);
}

TEST(Bleed, ARadiusWhoseOffsetsCannotBeCountedLeavesTheImageAlone) {
    std::mt19937 generator(41);
    const straightforward::Image image = RandomImage(3, 3, generator);
    for (const int32_t size : {2 * 23171, INT_MAX}) {
        auto host = Lend(image);
        plugin_test::callbackLog = {};
        RunFilter(kBleed, *host, {255, size});
        EXPECT_TRUE(host->UnchangedButModified()) << size;
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty()) << size;
    }
}

}  // namespace
