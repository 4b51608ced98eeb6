// What holds for every geometric filter: an image without pixels gets no work, an allocation
// that fails leaves the image as it was (never half done), and the results do not depend on
// the floating-point state the host runs with.
#include <gtest/gtest.h>

#include "filter_index.h"
#include "filters.h"
#include "floating_point_state.h"
#include "geometry_test_support.h"
#include "random.h"
#include "surface.h"

namespace {

using namespace geometry_test;

constexpr int32_t kPrecisionSide = 106;

struct FilterCase {
    const char* name;
    int32_t filter;
    std::vector<int32_t> values;
};

const FilterCase kFilters[] = {
    {"RotateVertical", tamarind::kRotateVertical, {30, 300}},
    {"RotateVerticalTurned", tamarind::kRotateVertical, {120, 700}},
    {"RotateHorizontal", tamarind::kRotateHorizontal, {150, 0}},
    {"CylinderMap", tamarind::kCylinderMap, {}},
    {"SphereMap", tamarind::kSphereMap, {}},
    {"ReduceSeams", tamarind::kReduceSeams, {8}},
    {"InterferenceWave", tamarind::kInterferenceWave, {48}},
    {"Wobble", tamarind::kWobble, {48, 6}},
};

class EveryGeometricFilter : public ::testing::TestWithParam<FilterCase> {
  protected:
    // The filter on a noise image with the generator seeded the same every time. At 106 x 106
    // (R = 53) the sphere does change with mingw's x87 precision outside the frame (below).
    std::vector<Pixel32> RunOnNoise() {
        HostImage image(kPrecisionSide, kPrecisionSide);
        FillNoise(image, 31);
        plugin::SeedRandom(2024);
        RunFilter(GetParam().filter, image, GetParam().values);
        EXPECT_TRUE(image.HostObjectsIntact());
        return image.Pixels();
    }
};

TEST_P(EveryGeometricFilter, AnImageWithoutPixelsGetsNoWork) {
    HostImage image(6, 6, 0x12345678);
    image.Record()->bits = nullptr;
    ScriptedDraws draws({});
    EXPECT_TRUE(RunReporting(GetParam().filter, image, GetParam().values).empty());
    EXPECT_EQ(image.Pixels(), std::vector<Pixel32>(36, 0x12345678));
    EXPECT_EQ(image.Record()->dirtyRight, -1);
    // The waves still draw their tables (waves_test); nothing else draws.
    const bool drawsTables =
        GetParam().filter == tamarind::kInterferenceWave || GetParam().filter == tamarind::kWobble;
    if (!drawsTables) {
        EXPECT_EQ(draws.Taken(), 0);
    }
}

// Whichever allocation fails, every buffer is in hand before the first pixel is written: the
// image is either as it was or the whole result.
TEST_P(EveryGeometricFilter, AFailedAllocationLeavesTheImageAsItWas) {
    HostImage reference(13, 11);
    FillNoise(reference, 17);
    {
        ScriptedDraws zeros({});
        RunFilter(GetParam().filter, reference, GetParam().values);
    }
    bool completed = false;
    for (int32_t successes = 0; successes <= 6; ++successes) {
        HostImage image(13, 11);
        FillNoise(image, 17);
        {
            ScriptedDraws zeros({});
            FailingAllocations failing(successes);
            RunFilter(GetParam().filter, image, GetParam().values);
        }
        EXPECT_EQ(image.Record()->modified, 1);
        if (image.UnchangedButModified()) {
            EXPECT_FALSE(completed) << successes;
            continue;
        }
        EXPECT_EQ(image.Pixels(), reference.Pixels()) << successes;
        EXPECT_GT(successes, 0);
        completed = true;
    }
    EXPECT_TRUE(completed);
}

// A host built by another compiler may run with 53-bit (or 24-bit) x87 precision, another
// rounding mode, or SSE flush-to-zero; mingw's sine and cosine are x87 code. The frame runs
// the filter under the state the library was built for and gives the host its own back.
struct HostState {
    const char* name;
    uint16_t x87;
    uint32_t sse;
};

constexpr HostState kHostStates[] = {
    {"x87 64-bit", 0x037F, 0x1F80},      {"x87 53-bit", 0x027F, 0x1F80},
    {"x87 24-bit", 0x007F, 0x1F80},      {"x87 toward zero", 0x0F7F, 0x1F80},
    {"SSE toward zero", 0x037F, 0x7F80}, {"SSE flush to zero", 0x037F, 0x9FC0},
    {"SSE round down", 0x037F, 0x3F80},
};

TEST_P(EveryGeometricFilter, ResultsDoNotDependOnTheHostsFloatingPointState) {
    const std::vector<Pixel32> expected = RunOnNoise();
    const uint16_t ownX87 = plugin::X87ControlWord();
    const uint32_t ownSse = plugin::SseControlStatus();
    for (const HostState& state : kHostStates) {
        plugin::SetX87ControlWord(state.x87);
        plugin::SetSseControlStatus(state.sse);
        const std::vector<Pixel32> result = RunOnNoise();
        const uint16_t x87After = plugin::X87ControlWord();
        const uint32_t sseAfter = plugin::SseControlStatus();
        plugin::SetX87ControlWord(ownX87);
        plugin::SetSseControlStatus(ownSse);
        EXPECT_EQ(result, expected) << state.name;
#if defined(__i386__) || defined(__x86_64__)
        EXPECT_EQ(x87After, state.x87) << state.name;
        EXPECT_EQ(sseAfter, state.sse) << state.name;
#endif
    }
}

#if defined(_WIN32) && defined(__i386__)
// The test above has teeth: called outside the frame, the sphere's result on its image does
// change with the host's x87 precision.
std::vector<Pixel32> SphereOutsideTheFrame(uint16_t x87) {
    HostImage image(kPrecisionSide, kPrecisionSide);
    FillNoise(image, 31);
    const uint16_t own = plugin::X87ControlWord();
    plugin::SetX87ControlWord(x87);
    plugin::Surface surface;
    surface.Attach(image.Record());
    tamarind::SphereMap(surface);
    surface.Detach();
    plugin::SetX87ControlWord(own);
    return image.Pixels();
}

TEST(FloatingPointState, OutsideTheFrameTheSphereDependsOnTheX87Precision) {
    EXPECT_NE(SphereOutsideTheFrame(0x027F), SphereOutsideTheFrame(0x037F));
}
#endif

INSTANTIATE_TEST_SUITE_P(Filters, EveryGeometricFilter, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
