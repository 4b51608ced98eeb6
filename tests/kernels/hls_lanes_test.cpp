// The lane forms behind the HLS modes against their scalar definitions over their whole
// domains: the exact divisions for every 16-bit numerator, RgbToHls for every colour and
// HlsToRgb for every hue, lightness and saturation.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <array>
#include <cstdint>

#include "blend_arithmetic.h"
#include "division_lanes.h"
#include "hls_lanes.h"

namespace quillon::lanes {
namespace {

template <class L>
using LaneArray = std::array<uint16_t, L::kLanes>;

template <class L>
typename L::V FromArray(const LaneArray<L>& values) {
    return L::Load(values.data());
}
template <class L>
LaneArray<L> ToArray(typename L::V lanes) {
    LaneArray<L> values;
    L::Store(values.data(), lanes);
    return values;
}

// Calls check(lane values...) for every run of kLanes consecutive values of 0..limit - 1.
template <class L, class Check>
void ForEveryLaneRun(int limit, Check check) {
    for (int first = 0; first < limit; first += L::kLanes) {
        LaneArray<L> values;
        for (int k = 0; k < L::kLanes; ++k) values[k] = uint16_t(first + k < limit ? first + k : 0);
        check(values);
    }
}

template <class L>
int DivisionMismatches() {
    int mismatches = 0;
    for (int n = 1; n <= 256; ++n) {
        ForEveryLaneRun<L>(65536, [&](const LaneArray<L>& x) {
            const auto q = ToArray<L>(DivideLanes<L>(FromArray<L>(x), L::Set(n)));
            for (int k = 0; k < L::kLanes; ++k) mismatches += q[k] != x[k] / n;
        });
    }
    return mismatches;
}

template <class L>
int ConstantDivisionMismatches() {
    int mismatches = 0;
    ForEveryLaneRun<L>(65536, [&](const LaneArray<L>& x) {
        const auto by60 = ToArray<L>(DivideBy60Lanes<L>(FromArray<L>(x)));
        const auto by255 = ToArray<L>(DivideBy255Lanes<L>(FromArray<L>(x)));
        for (int k = 0; k < L::kLanes; ++k) {
            mismatches += by60[k] != x[k] / 60;
            if (x[k] <= 65279) mismatches += by255[k] != x[k] / 255;
        }
    });
    return mismatches;
}

// Every colour, a run of blue values at a time.
template <class L>
int RgbToHlsMismatches() {
    using H = HlsLanes<L>;
    int mismatches = 0;
    for (int red = 0; red < 256; ++red) {
        for (int green = 0; green < 256; ++green) {
            ForEveryLaneRun<L>(256, [&](const LaneArray<L>& blue) {
                const typename H::Hls hls = H::template FromRgb<true, true>(
                    {L::Set(red), L::Set(green), FromArray<L>(blue)});
                const auto hue = ToArray<L>(hls.hue);
                const auto lightness = ToArray<L>(hls.lightness);
                const auto saturation = ToArray<L>(hls.saturation);
                for (int k = 0; k < L::kLanes; ++k) {
                    const HlsColor expected = RgbToHls(MakePixel(blue[k], green, red, 0));
                    mismatches += hue[k] != expected.hue || lightness[k] != expected.lightness ||
                                  saturation[k] != expected.saturation;
                }
            });
        }
    }
    return mismatches;
}

// Every hue, lightness and saturation, a run of saturations at a time.
template <class L>
int HlsToRgbMismatches() {
    using H = HlsLanes<L>;
    int mismatches = 0;
    for (int hue = 0; hue < 360; ++hue) {
        for (int lightness = 0; lightness < 256; ++lightness) {
            ForEveryLaneRun<L>(256, [&](const LaneArray<L>& saturation) {
                const typename H::Rgb rgb =
                    H::ToRgb({L::Set(hue), L::Set(lightness), FromArray<L>(saturation)});
                const auto red = ToArray<L>(rgb.red);
                const auto green = ToArray<L>(rgb.green);
                const auto blue = ToArray<L>(rgb.blue);
                for (int k = 0; k < L::kLanes; ++k) {
                    const Pixel32 expected = HlsToRgb(hue, lightness, saturation[k]);
                    mismatches += MakePixel(blue[k], green[k], red[k], 0) != expected;
                }
            });
        }
    }
    return mismatches;
}

TEST(ExactDivisionLanes, EveryNumeratorOverEveryDivisorUpTo256) {
    EXPECT_EQ(DivisionMismatches<Sse2>(), 0);
}

TEST(ExactDivisionLanes, By60AndBy255ForEveryNumerator) {
    EXPECT_EQ(ConstantDivisionMismatches<Sse2>(), 0);
}

TEST(HlsLanes, RgbToHlsOfEveryColour) {
    EXPECT_EQ(RgbToHlsMismatches<Sse2>(), 0);
}

TEST(HlsLanes, HlsToRgbOfEveryHueLightnessAndSaturation) {
    EXPECT_EQ(HlsToRgbMismatches<Sse2>(), 0);
}

}  // namespace
}  // namespace quillon::lanes
#endif
