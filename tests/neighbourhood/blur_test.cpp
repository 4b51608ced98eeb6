// The weighted blur: its weights, a white dot on transparent black, borders by the part of the
// window inside, uniform images, even sizes, and sizes the blur cannot work with.
#include <gtest/gtest.h>

#include <climits>

#include "blur_weights.h"
#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"
#include "pixel.h"

namespace {

using namespace rozadiv_test;
using rozadiv::BlurWeights;
using rozadiv::kBlur;

TEST(BlurWeights, SizeThreeIsAPlusOfQuarters) {
    const BlurWeights weights(1);
    const int32_t expected[3][3] = {{0, 25, 0}, {25, 100, 25}, {0, 25, 0}};
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(weights.At(dx, dy), expected[dy + 1][dx + 1]);
    }
    EXPECT_EQ(weights.Total(-1, 1, -1, 1), 200u);
    EXPECT_EQ(weights.Total(0, 1, 0, 1), 150u);  // a corner pixel's window
}

TEST(BlurWeights, MiddleRowOfSizeSevenAndTheTableMatchesTheDefinition) {
    const BlurWeights weights(3);
    const int32_t middle[7] = {25, 60, 89, 100, 89, 60, 25};
    for (int32_t dx = -3; dx <= 3; ++dx) EXPECT_EQ(weights.At(dx, 0), middle[dx + 3]);
    for (int32_t radius : {1, 2, 3, 12, 24, 50}) {
        const BlurWeights built(radius);
        const std::vector<int32_t> definition = straightforward::BlurWeights(radius);
        const int32_t side = 2 * radius + 1;
        uint32_t total = 0;
        for (int32_t dy = -radius; dy <= radius; ++dy) {
            for (int32_t dx = -radius; dx <= radius; ++dx) {
                const int32_t w = definition[std::size_t(dy + radius) * side + dx + radius];
                ASSERT_EQ(built.At(dx, dy), w) << radius << ": " << dx << ", " << dy;
                total += uint32_t(w);
            }
        }
        EXPECT_EQ(built.At(0, 0), 100);
        EXPECT_EQ(built.At(radius, -radius), 0);
        EXPECT_EQ(built.Total(-radius, radius, -radius, radius), total);
    }
}

TEST(Blur, AWhiteDotOnTransparentBlackSpreadsAsItsWeightsSay) {
    straightforward::Image image = Filled(5, 5, 0);
    image.At(2, 2) = 0xFFFFFFFF;
    auto host = Lend(image);
    RunFilter(kBlur, *host, {3});
    // (255 * 100 + 100) / 200 = 128 at the dot, (255 * 25 + 100) / 200 = 32 beside it.
    EXPECT_EQ(host->At(2, 2), 0x80808080u);
    for (const auto& [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) {
        EXPECT_EQ(host->At(x, y), 0x20202020u) << x << ", " << y;
    }
    EXPECT_EQ(host->At(1, 1), 0u);  // corner weight 0
    EXPECT_EQ(host->At(0, 2), 0u);
}

TEST(Blur, ACornerUsesOnlyTheWindowPartInside) {
    straightforward::Image image = Filled(4, 4, 0);
    image.At(0, 0) = plugin::MakePixel(255, 200, 100, 255);
    auto host = Lend(image);
    RunFilter(kBlur, *host, {3});
    // Inside the corner's window: itself (100) and two edge neighbours (25 each), T = 150.
    EXPECT_EQ(host->At(0, 0), plugin::MakePixel((25500 + 75) / 150, (20000 + 75) / 150,
                                                (10000 + 75) / 150, (25500 + 75) / 150));
    EXPECT_EQ(host->At(1, 0), plugin::MakePixel((255 * 25 + 87) / 175, (200 * 25 + 87) / 175,
                                                (100 * 25 + 87) / 175, (255 * 25 + 87) / 175));
}

TEST(Blur, AUniformImageStaysUniformBordersIncluded) {
    for (const int32_t size : {3, 7, 48, 100}) {
        const straightforward::Image image = Filled(9, 6, 0x80FF3F01);
        auto host = Lend(image);
        RunFilter(kBlur, *host, {size});
        EXPECT_EQ(Pixels(*host).pixels, image.pixels) << size;
        EXPECT_EQ(host->Record()->dirtyRight, 8);
        EXPECT_EQ(host->Record()->dirtyBottom, 5);
    }
}

TEST(Blur, AnEvenSizeActsAsTheNextOdd) {
    std::mt19937 generator(17);
    const straightforward::Image image = RandomImage(9, 8, generator);
    for (const int32_t size : {4, 6, 48}) {
        auto even = Lend(image);
        auto odd = Lend(image);
        RunFilter(kBlur, *even, {size});
        RunFilter(kBlur, *odd, {size + 1});
        EXPECT_EQ(Pixels(*even).pixels, Pixels(*odd).pixels) << size;
    }
}

TEST(Blur, SizesWithoutAWindowOrBeyondThe32BitSumsLeaveTheImageAlone) {
    std::mt19937 generator(19);
    const straightforward::Image image = RandomImage(4, 3, generator);
    const int32_t tooLarge = 2 * (rozadiv::MaxBlurRadius() + 1);
    for (const int32_t size : {1, 0, -1, -3, INT_MIN, tooLarge, tooLarge + 1, INT_MAX}) {
        auto host = Lend(image);
        plugin_test::callbackLog = {};
        RunFilter(kBlur, *host, {size});
        EXPECT_TRUE(host->UnchangedButModified()) << size;
        EXPECT_EQ(Pixels(*host).pixels, image.pixels) << size;
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty()) << size;
    }
}

TEST(Blur, TheLargestWindowWhoseSumsFitStillBlurs) {
    // Every channel 255 everywhere is the largest sum any window can reach.
    EXPECT_EQ(rozadiv::MaxBlurRadius(), 204);
    for (const uint32_t fill : {0xFFFFFFFFu, 0x01020304u}) {
        const straightforward::Image image = Filled(3, 2, fill);
        auto host = Lend(image);
        RunFilter(kBlur, *host, {2 * rozadiv::MaxBlurRadius() + 1});
        EXPECT_EQ(Pixels(*host).pixels, image.pixels);
        EXPECT_EQ(host->Record()->dirtyRight, 2);
    }
    std::mt19937 generator(23);
    const straightforward::Image image = RandomImage(5, 4, generator);
    auto host = Lend(image);
    RunFilter(kBlur, *host, {2 * rozadiv::MaxBlurRadius()});
    EXPECT_EQ(Pixels(*host).pixels,
              straightforward::Blur(image, 2 * rozadiv::MaxBlurRadius()).pixels);
}

}  // namespace
