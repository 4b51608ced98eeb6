// The pair step's combination in 16-bit lanes is exact: every c, d and weight 0..256.
#include <gtest/gtest.h>

#include "pair_step.h"
#include "pair_step_sse2.h"

namespace quillon {
namespace {

TEST(PairMix, FormulaKeepsAlphaAndRoundsWithHalf) {
    EXPECT_EQ(PairMix(MakePixel(0, 0, 0, 17), MakePixel(255, 255, 255, 99), 128),
              MakePixel(128, 128, 128, 17));
    EXPECT_EQ(PairMix(MakePixel(255, 255, 255, 0), MakePixel(0, 0, 0, 0), 128),
              MakePixel(128, 128, 128, 0));
    EXPECT_EQ(PairMix(MakePixel(10, 20, 30, 40), MakePixel(1, 2, 3, 4), 0),
              MakePixel(10, 20, 30, 40));
    EXPECT_EQ(PairMix(MakePixel(10, 20, 30, 40), MakePixel(1, 2, 3, 4), 256),
              MakePixel(1, 2, 3, 40));
}

#if defined(__SSE2__)
// Both halves of a register of destination bytes, so that both ways of forming d * 256 + 128
// are covered.
TEST(PairMixLanes, AgreesWithTheFormulaForEveryOperand) {
    int mismatches = 0;
    for (int weight = 0; weight <= 256; ++weight) {
        const __m128i w = sse2::Lanes(weight);
        for (int c = 0; c < 256; ++c) {
            for (int d0 = 0; d0 < 256; d0 += 16) {
                alignas(16) uint8_t destination[16];
                for (int k = 0; k < 16; ++k) destination[k] = uint8_t(d0 + k);
                const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(destination));
                alignas(16) uint16_t out[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(out),
                                sse2::PairMixLanes(sse2::WidenLow(bytes), sse2::MixBaseLow(bytes),
                                                   sse2::Lanes(c), w));
                _mm_store_si128(reinterpret_cast<__m128i*>(out + 8),
                                sse2::PairMixLanes(sse2::WidenHigh(bytes), sse2::MixBaseHigh(bytes),
                                                   sse2::Lanes(c), w));
                for (int k = 0; k < 16; ++k) {
                    mismatches += out[k] != PairMixChannel(d0 + k, c, weight);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
}  // namespace quillon
