// Every filter, on every vector path the processor runs, called as a 32-bit host built by
// another compiler calls it: on a stack misaligned by 4, 8 or 12 bytes, which the vector paths'
// spills must survive (the AVX2 ones need 32 bytes). The callee must remove its arguments, and
// the results are the straightforward ones whatever the alignment.
#include <gtest/gtest.h>

#include "checked_call.h"

#if defined(QUILLON_HAS_CHECKED_CALL)

#include <functional>

#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"
#include "plugin_api.h"
#include "vector_path.h"

namespace {

using namespace rozadiv_test;
using rozadiv::VectorPath;
using straightforward::Image;

template <typename T>
uint32_t Word(T* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

struct Case {
    int32_t filter;
    std::vector<int32_t> values;
    std::function<Image(const Image&)> straightforwardRun;
};

// Values that take every filter through its vector blocks on a 40 x 9 image.
std::vector<Case> Cases() {
    return {
        {rozadiv::kEightNeighbourFilter,
         {4},
         [](const Image& i) { return straightforward::EightNeighbourFilter(i, 4); }},
        {rozadiv::kMeanFilter, {}, straightforward::MeanFilter},
        {rozadiv::kBlur, {7}, [](const Image& i) { return straightforward::Blur(i, 7); }},
        {rozadiv::kAlphaChannelBlur, {}, straightforward::AlphaChannelBlur},
        {rozadiv::kBleed,
         {200, 8},
         [](const Image& i) { return straightforward::Bleed(i, 200, 8); }},
    };
}

class MisalignedStack : public ::testing::TestWithParam<VectorPath> {
  protected:
    void SetUp() override { rozadiv::ForceVectorPathForTesting(GetParam()); }
    void TearDown() override {
        rozadiv::ForceVectorPathForTesting(rozadiv::SupportedVectorPaths().back());
    }
};

TEST_P(MisalignedStack, EveryFilterGivesItsResultsAndRemovesItsArguments) {
    std::mt19937 generator(61);
    const Image image = RandomImage(40, 9, generator);
    for (const Case& c : Cases()) {
        const Image expected = c.straightforwardRun(image);
        const std::string name = FilterName(c.filter);
        for (const int misalignment : {0, 4, 8, 12}) {
            auto host = Lend(image);
            const uint32_t words[] = {Word(name.c_str()), Word(host->Record()),
                                      uint32_t(c.values.size()), Word(c.values.data()),
                                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(
                                          ProgressCallback(plugin_test::RecordingCallback)))};
            const CheckedCallResult result =
                CallStdcall(reinterpret_cast<const void*>(&ProcessFilter), words, 5, misalignment);
            EXPECT_EQ(result.stackDelta, 0) << c.filter << " misaligned by " << misalignment;
            EXPECT_EQ(Pixels(*host).pixels, expected.pixels)
                << c.filter << " misaligned by " << misalignment;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MisalignedStack,
                         ::testing::ValuesIn(rozadiv::SupportedVectorPaths()),
                         [](const auto& info) { return rozadiv::VectorPathName(info.param); });

}  // namespace

#endif
