// Counts of where the lane forms behind the HLS modes miss their scalar definitions, over each
// form's whole domain, for the lanes of whichever level the including unit is built for. Plain
// arrays and kernel headers only: a unit built with -mavx2 includes this too, and everything
// here lands in its level's namespace.
#pragma once

#if defined(__SSE2__)
#include <algorithm>
#include <cstdint>

#include "blend_arithmetic.h"
#include "division_lanes.h"
#include "hls_lanes.h"
#include "isa_namespace.h"

namespace quillon::testing {

// The four counts for one level's lanes; one type for every level, as it holds no code.
struct LaneMismatches {
    int (*division)();
    int (*constantDivision)();
    int (*rgbToHls)();
    int (*hlsToRgb)();
};

}  // namespace quillon::testing

namespace quillon::inline QUILLON_ISA::lanes16::checks {

template <class L>
struct LaneValues {
    uint16_t value[L::kLanes];
};

// Calls check(values) for every run of kLanes consecutive values of 0..limit - 1 (the last run
// padded with zeros).
template <class L, class Check>
void ForEveryLaneRun(int limit, Check check) {
    for (int first = 0; first < limit; first += L::kLanes) {
        LaneValues<L> values;
        for (int k = 0; k < L::kLanes; ++k) {
            values.value[k] = uint16_t(first + k < limit ? first + k : 0);
        }
        check(values);
    }
}

template <class L>
typename L::V Lanes(const LaneValues<L>& values) {
    return L::Load(values.value);
}
template <class L>
LaneValues<L> Values(typename L::V lanes) {
    LaneValues<L> values;
    L::Store(values.value, lanes);
    return values;
}

// The float quotient for every numerator below 2^16 over every divisor 1..255, with its
// saturation at 32 767.
template <class L>
int DivisionMismatches() {
    int mismatches = 0;
    for (int n = 1; n <= 255; ++n) {
        ForEveryLaneRun<L>(65536, [&](const LaneValues<L>& x) {
            const LaneValues<L> q = Values<L>(FloatQuotientLanes<L>(Lanes<L>(x), L::Set(n)));
            for (int k = 0; k < L::kLanes; ++k) {
                mismatches += q.value[k] != std::min(x.value[k] / n, 32767);
            }
        });
    }
    return mismatches;
}

// x / 60 for every x below 2^16, x / 255 wherever its sum fits.
template <class L>
int ConstantDivisionMismatches() {
    int mismatches = 0;
    ForEveryLaneRun<L>(65536, [&](const LaneValues<L>& x) {
        const LaneValues<L> by60 = Values<L>(DivideBy60Lanes<L>(Lanes<L>(x)));
        const LaneValues<L> by255 = Values<L>(DivideBy255Lanes<L>(Lanes<L>(x)));
        for (int k = 0; k < L::kLanes; ++k) {
            mismatches += by60.value[k] != x.value[k] / 60;
            if (x.value[k] <= 65279) mismatches += by255.value[k] != x.value[k] / 255;
        }
    });
    return mismatches;
}

// RgbToHls of every colour, a run of blue values at a time.
template <class L>
int RgbToHlsMismatches() {
    using H = HlsLanes<L>;
    int mismatches = 0;
    for (int red = 0; red < 256; ++red) {
        for (int green = 0; green < 256; ++green) {
            ForEveryLaneRun<L>(256, [&](const LaneValues<L>& blue) {
                const typename H::Hls hls =
                    H::template FromRgb<true, true>({L::Set(red), L::Set(green), Lanes<L>(blue)});
                const LaneValues<L> hue = Values<L>(hls.hue);
                const LaneValues<L> lightness = Values<L>(hls.lightness);
                const LaneValues<L> saturation = Values<L>(hls.saturation);
                for (int k = 0; k < L::kLanes; ++k) {
                    const HlsColor expected = RgbToHls(MakePixel(blue.value[k], green, red, 0));
                    mismatches += hue.value[k] != expected.hue ||
                                  lightness.value[k] != expected.lightness ||
                                  saturation.value[k] != expected.saturation;
                }
            });
        }
    }
    return mismatches;
}

// HlsToRgb of every hue, lightness and saturation, a run of saturations at a time.
template <class L>
int HlsToRgbMismatches() {
    using H = HlsLanes<L>;
    int mismatches = 0;
    for (int hue = 0; hue < 360; ++hue) {
        for (int lightness = 0; lightness < 256; ++lightness) {
            ForEveryLaneRun<L>(256, [&](const LaneValues<L>& saturation) {
                const typename H::Rgb rgb =
                    H::ToRgb({L::Set(hue), L::Set(lightness), Lanes<L>(saturation)});
                const LaneValues<L> red = Values<L>(rgb.red);
                const LaneValues<L> green = Values<L>(rgb.green);
                const LaneValues<L> blue = Values<L>(rgb.blue);
                for (int k = 0; k < L::kLanes; ++k) {
                    const Pixel32 expected = HlsToRgb(hue, lightness, saturation.value[k]);
                    mismatches +=
                        MakePixel(blue.value[k], green.value[k], red.value[k], 0) != expected;
                }
            });
        }
    }
    return mismatches;
}

template <class L>
constexpr testing::LaneMismatches kLaneMismatches = {
    &DivisionMismatches<L>, &ConstantDivisionMismatches<L>, &RgbToHlsMismatches<L>,
    &HlsToRgbMismatches<L>};

}  // namespace quillon::inline QUILLON_ISA::lanes16::checks

#endif
