// The lane forms behind the HLS modes against their scalar definitions over their whole
// domains, at every lane width this processor runs: the exact divisions for every numerator
// and divisor, RgbToHls for every colour and HlsToRgb for every hue, lightness and saturation.
// The divisions go through floats, so they and RgbToHls (whose grey lanes would divide by zero
// unguarded) run under every floating-point state a host may leave.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <algorithm>
#include <ios>
#include <string>
#include <utility>
#include <vector>

#include "host_float_states.h"
#include "lane_mismatches.h"
#include "simd_level.h"

namespace quillon::testing {

#if defined(QUILLON_TEST_AVX2_LANES)
const LaneMismatches& Avx2LaneMismatches();
#endif

namespace {

std::vector<std::pair<std::string, LaneMismatches>> EveryLaneWidth() {
    std::vector<std::pair<std::string, LaneMismatches>> widths = {
        {"sse2", lanes16::checks::kLaneMismatches<lanes16::Sse2>}};
#if defined(QUILLON_TEST_AVX2_LANES)
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    if (std::find(levels.begin(), levels.end(), SimdLevel::kAvx2) != levels.end()) {
        widths.push_back({"avx2", Avx2LaneMismatches()});
    }
#endif
    return widths;
}

TEST(ExactDivisionLanes, EveryNumeratorOverEveryDivisorUpTo255UnderAnyHostState) {
    for (unsigned state : HostFloatStates()) {
        const HostFloatState hostState(state);
        for (const auto& [width, mismatches] : EveryLaneWidth()) {
            EXPECT_EQ(mismatches.division(), 0) << width << ", MXCSR " << std::hex << state;
        }
    }
}

TEST(ExactDivisionLanes, By60AndBy255ForEveryNumerator) {
    for (const auto& [width, mismatches] : EveryLaneWidth()) {
        EXPECT_EQ(mismatches.constantDivision(), 0) << width;
    }
}

TEST(HlsLanes, RgbToHlsOfEveryColourUnderAnyHostState) {
    for (unsigned state : HostFloatStates()) {
        const HostFloatState hostState(state);
        for (const auto& [width, mismatches] : EveryLaneWidth()) {
            EXPECT_EQ(mismatches.rgbToHls(), 0) << width << ", MXCSR " << std::hex << state;
        }
    }
}

TEST(HlsLanes, HlsToRgbOfEveryHueLightnessAndSaturation) {
    for (const auto& [width, mismatches] : EveryLaneWidth()) {
        EXPECT_EQ(mismatches.hlsToRgb(), 0) << width;
    }
}

}  // namespace
}  // namespace quillon::testing
#endif
