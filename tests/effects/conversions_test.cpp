// What Execute hands each filter function: radians with the ten-decimal pi, per mille as a
// fraction, low bytes for colours, the drop shadow's turned-around direction, the tone's
// dither switch.
#include "conversions.h"

#include <gtest/gtest.h>

namespace {

using namespace tamarind;

TEST(Conversions, RotationTurnsDegreesAndPerMille) {
    const int32_t straight[] = {180, 1000};
    EXPECT_EQ(RotationArguments(straight), std::make_tuple(3.1415926535, 1.0));
    const int32_t defaults[] = {30, 300};
    const auto [angle, amount] = RotationArguments(defaults);
    EXPECT_EQ(angle, 0.5235987755833335);  // 30 x (1/180) first, then x pi
    EXPECT_EQ(amount, 0.3);
}

TEST(Conversions, ColourKeyIsBlueGreenRedLowBytes) {
    struct Case {
        int32_t p[4];
        ColourKey key;
        uint8_t range;
    };
    constexpr Case kCases[] = {
        {{255, 0, 0, 0}, {0, 0, 255}, 0},  // pure red
        {{300, 1, 2, 3}, {2, 1, 44}, 3},   // 300 acts as 44
        {{-1, 256, 7, 511}, {7, 0, 255}, 255},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ColourKeyArguments(c.p), std::make_tuple(c.key, c.range));
    }
}

TEST(Conversions, DropShadowDirectionRunsTheOtherWayFrom359) {
    const int32_t defaults[] = {135, 12, 200, 16};
    const auto [direction, distance, density, blur] = DropShadowArguments(defaults);
    EXPECT_NEAR(direction, 3.9095, 1e-4);
    EXPECT_EQ(direction, 3.9095375243555557);
    EXPECT_EQ(distance, 12);
    EXPECT_EQ(density, 200);
    EXPECT_EQ(blur, 16);
    const int32_t last[] = {359, 0, 256, 3};
    EXPECT_EQ(std::get<0>(DropShadowArguments(last)), 0.0);
    EXPECT_EQ(std::get<2>(DropShadowArguments(last)), 0);
    const int32_t first[] = {0, 0, 0, 3};
    EXPECT_EQ(std::get<0>(DropShadowArguments(first)), 6.265732014480556);
    const int32_t extreme[] = {INT32_MIN, 0, 0, 0};  // no integer overflow on the way
    EXPECT_GT(std::get<0>(DropShadowArguments(extreme)), 0.0);
}

TEST(Conversions, DitherOnlyForExactlyOne) {
    for (const auto& [p0, dither] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        const int32_t values[] = {p0, 8};
        EXPECT_EQ(ToneArguments(values), std::make_tuple(dither, 8)) << p0;
    }
}

TEST(Conversions, WaveletTakesZeroWhateverIsGiven) {
    const int32_t values[] = {600, 75, 45};
    EXPECT_EQ(WaveletArguments(values), std::make_tuple(0));
    EXPECT_EQ(WaveletArguments(nullptr), std::make_tuple(0));
}

}  // namespace
