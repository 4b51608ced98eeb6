// The alpha-channel blur's thirteen taps: the full count inside, only inside positions counted
// at borders, transparent pixels and all colours left alone.
#include <gtest/gtest.h>

#include "filter_index.h"
#include "lent_image.h"
#include "pixel.h"

namespace {

using namespace rozadiv_test;
using rozadiv::kAlphaChannelBlur;

uint32_t AlphaAt(const plugin_test::HostImage& host, int32_t x, int32_t y) {
    return Pixels(host).At(x, y) >> 24;
}

TEST(AlphaChannelBlur, AnOpaquePixelAmongTransparentOnesKeepsSixThirtieths) {
    straightforward::Image image = Filled(7, 7, 0x00FFFFFF);
    image.At(3, 3) = 0xFF102030;
    image.At(0, 3) = 0xFF405060;
    auto host = Lend(image);
    RunFilter(kAlphaChannelBlur, *host, {});
    EXPECT_EQ(host->At(3, 3), 0x33102030u);  // 255 * 6 / 30 = 51
    // At x = 0 the four taps to the left (3, 2, 2, 1) drop out: 255 * 6 / 22 = 69.
    EXPECT_EQ(host->At(0, 3), 0x45405060u);
    // Transparent pixels stay transparent, whatever their neighbours.
    EXPECT_EQ(host->At(3, 2), 0x00FFFFFFu);
    EXPECT_EQ(host->At(1, 3), 0x00FFFFFFu);
}

TEST(AlphaChannelBlur, AnOpaqueImageStaysOpaqueCornersIncluded) {
    std::mt19937 generator(29);
    straightforward::Image image = RandomImage(6, 5, generator);
    for (uint32_t& pixel : image.pixels) pixel |= 0xFF000000;
    auto host = Lend(image);
    RunFilter(kAlphaChannelBlur, *host, {});
    EXPECT_EQ(Pixels(*host).pixels, image.pixels);
    EXPECT_EQ(host->Record()->dirtyLeft, 0);
    EXPECT_EQ(host->Record()->dirtyBottom, 4);
}

TEST(AlphaChannelBlur, TransparentNeighboursCountWithTheirZero) {
    // A 3 x 1 row: the middle pixel's taps inside are itself (6) and its two neighbours (3 each).
    straightforward::Image image = Filled(3, 1, 0xFF000000);
    image.At(0, 0) = 0x00ABCDEF;
    auto host = Lend(image);
    RunFilter(kAlphaChannelBlur, *host, {});
    EXPECT_EQ(AlphaAt(*host, 1, 0), 255u * 9 / 12);
    EXPECT_EQ(host->At(0, 0), 0x00ABCDEFu);
    // The right pixel: itself 6, its left neighbour 3, the transparent one two steps away 1.
    EXPECT_EQ(AlphaAt(*host, 2, 0), 255u * 9 / 10);
}

TEST(AlphaChannelBlur, ASinglePixelImageKeepsItsAlpha) {
    for (const uint32_t pixel : {0x7F010203u, 0x00010203u, 0x01FFFFFFu}) {
        auto host = Lend(Filled(1, 1, pixel));
        RunFilter(kAlphaChannelBlur, *host, {});
        EXPECT_EQ(host->At(0, 0), pixel);
    }
}

}  // namespace
