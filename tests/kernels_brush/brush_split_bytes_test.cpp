// The SSE2 paint of the channel modes on the pixels' split bytes gives the pair step's mix of
// the mode's colour for every destination and source byte, in each colour channel, at the
// weights where the mix term's rounding and range turn.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include "blend_arithmetic.h"
#include "brush_split_bytes_sse2.h"
#include "pair_step.h"
#include "sse_lane_modes.h"

namespace quillon {
namespace {

// The colour bytes of four pixels that differ from the pair step, each pixel's three channels
// holding destination d and a source byte of its own.
template <class Mode>
int Mismatches(int d, int firstSource, int32_t weight) {
    alignas(16) uint32_t dst[4], src[4], painted[4];
    for (int k = 0; k < 4; ++k) {
        const int s = firstSource + k;
        dst[k] = MakePixel(d, d, d, 255 - d);
        src[k] = MakePixel(s, s, s, k);
    }
    const __m128i coverage = _mm_set1_epi32(int32_t(0x80000000u | uint32_t(weight)));
    _mm_store_si128(reinterpret_cast<__m128i*>(painted),
                    sse2::SplitPaintedBytes<Mode>(
                        _mm_load_si128(reinterpret_cast<const __m128i*>(dst)),
                        _mm_load_si128(reinterpret_cast<const __m128i*>(src)), coverage));
    int mismatches = 0;
    for (int k = 0; k < 4; ++k) {
        const Pixel32 expected = PairMix(dst[k], PairColour<Mode>(dst[k], src[k]), weight);
        mismatches += ((painted[k] ^ expected) & kColourMask) != 0;
    }
    return mismatches;
}

template <class Mode>
int MismatchesOverEveryPair() {
    int mismatches = 0;
    for (int32_t weight : {0, 1, 2, 127, 128, 129, 255, 256}) {
        for (int d = 0; d < 256; ++d) {
            for (int s = 0; s < 256; s += 4) mismatches += Mismatches<Mode>(d, s, weight);
        }
    }
    return mismatches;
}

TEST(SplitBytesPaint, ChannelModesAgreeWithThePairStepForEveryChannelPair) {
    EXPECT_EQ(MismatchesOverEveryPair<sse::Normal>(), 0);
    EXPECT_EQ(MismatchesOverEveryPair<sse::Multiply>(), 0);
    EXPECT_EQ(MismatchesOverEveryPair<sse::Screen>(), 0);
    EXPECT_EQ(MismatchesOverEveryPair<sse::Overlay2>(), 0);
    EXPECT_EQ(MismatchesOverEveryPair<modes::Hardlight>(), 0);
}

}  // namespace
}  // namespace quillon
#endif
