// The shared per-channel formulas, the HLS conversion and the per-pixel operations.
#include <gtest/gtest.h>

#include "blend_arithmetic.h"
#include "kernel_rows.h"

namespace quillon {
namespace {

struct MoveCase {
    int d, c, w, expected;
};

TEST(MoveToward, MovesByTheWeightRoundingFallsDown) {
    const MoveCase cases[] = {
        {200, 100, 128, 150}, {10, 9, 1, 9},  {9, 10, 1, 9},    {0, 255, 256, 255},
        {255, 0, 256, 0},     {77, 3, 0, 77}, {3, 77, 255, 76},
    };
    for (const auto& k : cases) {
        Pixel32 pixel = MakePixel(k.d, k.d, k.d, 0x5A);
        MoveToward(pixel, MakePixel(k.c, k.c, k.c, 0), k.w);
        EXPECT_EQ(pixel, MakePixel(k.expected, k.expected, k.expected, 0x5A))
            << "d " << k.d << " c " << k.c << " w " << k.w;
    }
}

TEST(MoveToward, FullWeightGivesTheBlendAndZeroKeepsTheDestination) {
    for (int d = 0; d < 256; ++d) {
        for (int c = 0; c < 256; ++c) {
            Pixel32 full = MakePixel(d, 0, 0, 0), none = full;
            MoveToward(full, MakePixel(c, 0, 0, 0), 256);
            MoveToward(none, MakePixel(c, 0, 0, 0), 0);
            ASSERT_EQ(ChannelOf(full, kBlue), c);
            ASSERT_EQ(ChannelOf(none, kBlue), d);
        }
    }
}

struct ChannelCase {
    const char* formula;
    int (*channel)(int, int);
    int d, s, expected;
};

TEST(ChannelFormulas, WorkedValues) {
    const ChannelCase cases[] = {
        {"overlay", OverlayChannel, 127, 255, 253},
        {"overlay", OverlayChannel, 128, 0, 3},  // the upper branch doubles a rounded quotient
        {"hardlight", HardlightChannel, 200, 126, 196},
        {"dodge", ColorDodgeChannel, 0, 255, 0},
        {"dodge", ColorDodgeChannel, 1, 255, 255},
        {"dodge", ColorDodgeChannel, 100, 155, 255},
        {"burn", ColorBurnChannel, 255, 0, 255},
        {"burn", ColorBurnChannel, 100, 154, 0},
        {"burn", ColorBurnChannel, 100, 155, 0},
        {"burn", ColorBurnChannel, 200, 100, 115},
        {"softlight", SoftlightChannel, 128, 0, 64},
        {"softlight", SoftlightChannel, 128, 128, 128},
        {"softlight", SoftlightChannel, 128, 127, 127},  // first branch
        {"softlight", SoftlightChannel, 32, 255, 87},    // polynomial branch includes d = 32
        {"softlight", SoftlightChannel, 33, 255, 91},    // square-root branch
        {"softlight", SoftlightChannel, 128, 255, 180},
        {"softlight", SoftlightChannel, 255, 255, 255},
        {"multiply", [](int d, int s) { return MultiplyChannel(d, s); }, 255, 255, 255},
        {"screen", [](int d, int s) { return ScreenChannel(d, s); }, 0, 0, 0},
        {"divide", [](int d, int s) { return DivideChannel(d, s); }, 200, 0, 255},
        {"divide", [](int d, int s) { return DivideChannel(d, s); }, 128, 255, 128},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.channel(k.d, k.s), k.expected) << k.formula << "(" << k.d << ", " << k.s << ")";
    }
}

TEST(ChannelFormulas, HardlightAtSource127IsTheDestination) {
    for (int d = 0; d < 256; ++d) EXPECT_EQ(HardlightChannel(d, 127), d);
}

TEST(ChannelFormulas, EveryResultIsAByte) {
    int (*const formulas[])(int, int) = {OverlayChannel, HardlightChannel, ColorDodgeChannel,
                                         ColorBurnChannel, SoftlightChannel};
    for (auto* formula : formulas) {
        for (int d = 0; d < 256; ++d) {
            for (int s = 0; s < 256; ++s) {
                const int c = formula(d, s);
                ASSERT_TRUE(c >= 0 && c <= 255) << d << ", " << s << " gives " << c;
            }
        }
    }
}

struct HlsCase {
    int r, g, b;
    HlsColor expected;
};

TEST(RgbToHls, WorkedValues) {
    const HlsCase cases[] = {
        {255, 0, 0, {0, 128, 255}},   {0, 255, 0, {120, 128, 255}}, {0, 0, 255, {240, 128, 255}},
        {10, 0, 3, {343, 5, 255}},     // negative numerator truncates toward zero, then wraps
        {103, 100, 100, {0, 102, 0}},  // a spread of 3 counts as grey
    };
    for (const auto& k : cases) {
        const HlsColor hls = RgbToHls(MakePixel(k.b, k.g, k.r, 0));
        EXPECT_EQ(hls.hue, k.expected.hue) << k.r << "," << k.g << "," << k.b;
        EXPECT_EQ(hls.lightness, k.expected.lightness) << k.r << "," << k.g << "," << k.b;
        EXPECT_EQ(hls.saturation, k.expected.saturation) << k.r << "," << k.g << "," << k.b;
    }
}

TEST(RgbToHls, HueTruncatesTowardZeroForSmallNegativeNumerators) {
    // R the maximum, delta 100: G - B of -1 or -2 rounds to hue 0, -3 gives -1, that is 359.
    EXPECT_EQ(RgbToHls(MakePixel(101, 100, 200, 0)).hue, 0);
    EXPECT_EQ(RgbToHls(MakePixel(102, 100, 200, 0)).hue, 0);
    EXPECT_EQ(RgbToHls(MakePixel(103, 100, 200, 0)).hue, 359);
}

TEST(HlsToRgb, RoundTripsAreNotAlwaysExact) {
    EXPECT_EQ(HlsToRgb(0, 128, 255), MakePixel(1, 1, 255, 0));
    const HlsColor grey = RgbToHls(MakePixel(47, 50, 50, 0));
    EXPECT_EQ(HlsToRgb(grey.hue, grey.lightness, grey.saturation), MakePixel(49, 49, 49, 0));
}

TEST(HlsToRgb, NoSaturationGivesTheLightnessWhateverTheHue) {
    for (int hue : {0, 90, 359}) EXPECT_EQ(HlsToRgb(hue, 77, 0), MakePixel(77, 77, 77, 0));
}

TEST(HueToChannel, WrapsOnceAndInterpolatesWithRounding) {
    EXPECT_EQ(HueToChannel(-120, 10, 250), HueToChannel(240, 10, 250));
    EXPECT_EQ(HueToChannel(479, 10, 250), HueToChannel(119, 10, 250));
    EXPECT_EQ(HueToChannel(30, 10, 250), 130);
    EXPECT_EQ(HueToChannel(210, 10, 250), 130);
    EXPECT_EQ(HueToChannel(59, 250, 10), 250 + ((10 - 250) * 59 + 30) / 60);
}

TEST(WholeColourChoices, DeepenKeepsTheLighterLightenTheDarker) {
    const Pixel32 a = MakePixel(10, 20, 30, 1), b = MakePixel(30, 20, 10, 2);
    EXPECT_EQ(modes::Deepen::Colour(a, b), a) << "a tie keeps the destination";
    EXPECT_EQ(modes::Lighten::Colour(a, b), a) << "a tie keeps the destination";
    const Pixel32 sum100 = MakePixel(50, 50, 0, 9), sum101 = MakePixel(50, 50, 1, 7);
    EXPECT_EQ(modes::Deepen::Colour(sum100, sum101), sum101);
    EXPECT_EQ(modes::Lighten::Colour(sum100, sum101), sum100);
    EXPECT_EQ(DeepenPixel(sum101, sum100), ColourWithAlpha(sum101, sum101));
    EXPECT_EQ(LightenPixel(sum101, sum100), ColourWithAlpha(sum100, sum101))
        << "the result carries the source's alpha";
}

TEST(WeightClampTable, ClampsAtFullStrength) {
    const int32_t* table = WeightClampTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[255], 255);
    EXPECT_EQ(table[256], 256);
    EXPECT_EQ(table[257], 256);
    EXPECT_EQ(table[511], 256);
}

template <class Mode>
class BlendPixelTest : public ::testing::Test {};

using AllModes =
    ::testing::Types<modes::Normal, modes::Multiply, modes::Screen, modes::Add, modes::Subtract,
                     modes::And, modes::Or, modes::Xor, modes::Brighten, modes::Darken,
                     modes::Divide, modes::Overlay, modes::ColorDodge, modes::ColorBurn,
                     modes::Hardlight, modes::Softlight, modes::Color, modes::Hue,
                     modes::Saturation, modes::Value, modes::Deepen, modes::Lighten>;
TYPED_TEST_SUITE(BlendPixelTest, AllModes);

TYPED_TEST(BlendPixelTest, NeverTouchesAlphaAndMovesByTheWeight) {
    testing::EdgeBiasedRows maker(7, testing::EdgeBiasedRows::kBlendSuiteStyle);
    for (int trial = 0; trial < 2000; ++trial) {
        const Pixel32 source = maker.Pixel(), start = maker.Pixel();
        const int weight = maker.Weight();
        Pixel32 blended = start;
        BlendPixel<TypeParam>(blended, source, weight);
        Pixel32 expected = start;
        MoveToward(expected, BlendedColour<TypeParam>(start, source), weight);
        ASSERT_EQ(blended, expected);
        ASSERT_EQ(AlphaOf(blended), AlphaOf(start));
        // The source's alpha plays no part.
        Pixel32 otherAlpha = start;
        BlendPixel<TypeParam>(otherAlpha, source ^ kAlphaMask, weight);
        ASSERT_EQ(otherAlpha, blended);
    }
}

}  // namespace
}  // namespace quillon
