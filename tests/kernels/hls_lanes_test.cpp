// The lane forms behind the HLS modes against their scalar definitions over their whole
// domains, at every lane width this processor runs: the exact divisions for every numerator
// that keeps their quotients in range, RgbToHls for every colour and HlsToRgb for every hue,
// lightness and saturation.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

TEST(ExactDivisionLanes, EveryNumeratorOverEveryDivisorUpTo255ForEachQuotientWidth) {
    for (const auto& [width, mismatches] : EveryLaneWidth()) {
        EXPECT_EQ(mismatches.division(), 0) << width;
    }
}

TEST(ExactDivisionLanes, By60AndBy255ForEveryNumerator) {
    for (const auto& [width, mismatches] : EveryLaneWidth()) {
        EXPECT_EQ(mismatches.constantDivision(), 0) << width;
    }
}

TEST(HlsLanes, RgbToHlsOfEveryColour) {
    for (const auto& [width, mismatches] : EveryLaneWidth()) {
        EXPECT_EQ(mismatches.rgbToHls(), 0) << width;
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
