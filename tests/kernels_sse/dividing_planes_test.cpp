// The dividing modes' pair step on channel planes gives the widened lane form's bytes for every
// destination and source byte in every channel, at every weight the lane form takes (those
// outside 0..256 included, whose low 16 bits count) and under every host MXCSR state. The
// exports' own tests see the weights of 0..256 only.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <cstdint>
#include <ios>

#include "dividing_planes.h"
#include "host_float_states.h"
#include "pair_step_sse2.h"

namespace quillon {
namespace {

// The step as the widened halves take it, with w in the colour lanes and 0 in the alpha ones.
template <class Mode>
__m128i WidenedStep(__m128i dst, __m128i src, int weight) {
    const __m128i w = _mm_set_epi16(0, weight, weight, weight, 0, weight, weight, weight);
    const __m128i low = sse2::PairMixStep(
        sse2::ChannelDifferenceLanes<Mode>(sse2::WidenLow(dst), sse2::WidenLow(src)), w);
    const __m128i high = sse2::PairMixStep(
        sse2::ChannelDifferenceLanes<Mode>(sse2::WidenHigh(dst), sse2::WidenHigh(src)), w);
    return sse2::AddPairMixSteps(dst, low, high);
}

// Pixel k of a register has d0 + k in B, G and R, and the source s, 255 - s and s ^ 0xA5, so
// that over every d0 and s each channel meets every byte pair; the alphas are arbitrary.
template <class Mode>
int PlaneMismatches(int weight) {
    const __m128i weights = _mm_set1_epi32(int32_t(uint32_t(weight & 0xFFFF) * 0x10001u));
    int mismatches = 0;
    for (int s = 0; s < 256; ++s) {
        const __m128i src = _mm_set1_epi32(int32_t(MakePixel(s, 255 - s, s ^ 0xA5, 255 - s)));
        for (int d0 = 0; d0 < 256; d0 += 4) {
            const __m128i dst = _mm_setr_epi32(int32_t(MakePixel(d0, d0, d0, 9)),
                                               int32_t(MakePixel(d0 + 1, d0 + 1, d0 + 1, 255)),
                                               int32_t(MakePixel(d0 + 2, d0 + 2, d0 + 2, 0)),
                                               int32_t(MakePixel(d0 + 3, d0 + 3, d0 + 3, 128)));
            const __m128i planes = dividing_planes::PairStepBytes<Mode>(dst, src, weights);
            const __m128i expected = WidenedStep<Mode>(dst, src, weight);
            mismatches += _mm_movemask_epi8(_mm_cmpeq_epi8(planes, expected)) != 0xFFFF;
        }
    }
    return mismatches;
}

template <class Mode>
class DividingPlanesTest : public ::testing::Test {};
using DividingModes = ::testing::Types<modes::Divide, modes::ColorDodge, modes::ColorBurn>;
TYPED_TEST_SUITE(DividingPlanesTest, DividingModes);

TYPED_TEST(DividingPlanesTest, AgreeWithTheWidenedLaneFormAtEveryWeightAndHostState) {
    for (unsigned state : testing::HostFloatStates()) {
        const testing::HostFloatState hostState(state);
        for (int weight :
             {0, 1, 127, 128, 129, 255, 256, 257, 300, 32767, 32768, 65535, -1, -257, 65536 + 77}) {
            EXPECT_EQ(PlaneMismatches<TypeParam>(weight), 0)
                << "weight " << weight << ", MXCSR " << std::hex << state;
        }
    }
}

}  // namespace
}  // namespace quillon

#endif
