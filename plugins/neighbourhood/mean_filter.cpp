// The 3 x 3 mean. Each channel's nine-pixel sum is scaled by the double 1/9 and rounded half up:
// a sum over 9 never ends in exactly one half, so this is the quotient rounded to nearest. The
// sums are exact integers, so the order of adding does not matter: the scalar path slides three
// column sums along the row, the vector paths add the three rows and then three neighbours for
// two (SSE2) or four (AVX2) pixels at a time in 16-bit lanes (mean_lanes.h).
#include <array>

#include "filters.h"
#include "three_by_three.h"
#include "vector_path.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>

#include "mean_lanes.h"
#endif

namespace rozadiv {
namespace {

using ChannelSums = std::array<int32_t, 4>;

constexpr int32_t kLargestSum = 9 * 255;

constexpr int32_t MeanOfNine(int32_t sum) {
    return static_cast<int32_t>(sum * (1.0 / 9) + 0.5);
}

// The vector path's rounding: (sum + 4) * 7282 >> 16, 7282 = ceil(2^16 / 9), equals the mean
// above for every sum a block can have.
constexpr int32_t kNinthMultiplier = 7282;
constexpr int32_t kRoundingBias = 4;

constexpr bool NinthIsExact() {
    for (int32_t sum = 0; sum <= kLargestSum; ++sum) {
        if (((sum + kRoundingBias) * kNinthMultiplier) >> 16 != MeanOfNine(sum)) return false;
    }
    return true;
}
static_assert(NinthIsExact());

ChannelSums ColumnSum(Pixel32 top, Pixel32 middle, Pixel32 bottom) {
    ChannelSums sums;
    for (int channel = 0; channel < 4; ++channel) {
        sums[channel] = plugin::ChannelOf(top, channel) + plugin::ChannelOf(middle, channel) +
                        plugin::ChannelOf(bottom, channel);
    }
    return sums;
}

// Columns first .. last - 1 of the row.
void MeanScalar(const Pixel32* above, const Pixel32* row, const Pixel32* below, int32_t first,
                int32_t last, Pixel32* out) {
    ChannelSums left = ColumnSum(above[first - 1], row[first - 1], below[first - 1]);
    ChannelSums centre = ColumnSum(above[first], row[first], below[first]);
    for (int32_t x = first; x < last; ++x) {
        const ChannelSums right = ColumnSum(above[x + 1], row[x + 1], below[x + 1]);
        std::array<int32_t, 4> mean;
        for (int channel = 0; channel < 4; ++channel) {
            mean[channel] = MeanOfNine(left[channel] + centre[channel] + right[channel]);
        }
        out[x - 1] = plugin::MakePixel(mean[0], mean[1], mean[2], mean[3]);
        left = centre;
        centre = right;
    }
}

#if ROZADIV_HAS_SSE2

struct Sse2Lanes {
    using V = __m128i;
    static constexpr int32_t kOutputs = 2;

    static V Zero() { return _mm_setzero_si128(); }
    static V Set1(int16_t value) { return _mm_set1_epi16(value); }
    static V LoadSpan(const Pixel32* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    static V UnpackLow(V pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
    static V UnpackHigh(V pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V Middle(V low, V high) {
        return _mm_or_si128(_mm_srli_si128(low, 8), _mm_slli_si128(high, 8));
    }
    static V MulHi(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static void StoreMeans(Pixel32* at, V means) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(means, means));
    }
};

#endif

}  // namespace

int32_t MeanFilter(Surface& surface) {
    const VectorPath path = ActiveVectorPath();
    return RunThreeByThree(surface, [path](const Pixel32* above, const Pixel32* row,
                                           const Pixel32* below, int32_t width, Pixel32* out) {
        const Pixel32* const rows[3] = {above, row, below};
        int32_t x = 1;
#if ROZADIV_HAS_AVX2
        if (path == VectorPath::kAvx2) {
            x = avx2::MeanRow(rows, width, kRoundingBias, kNinthMultiplier, out);
        }
#endif
#if ROZADIV_HAS_SSE2
        if (path == VectorPath::kSse2) {
            x = MeanLanes<Sse2Lanes>::MeanRow(rows, width, kRoundingBias, kNinthMultiplier, out);
        }
#endif
        (void)path;
        if (x < width - 1) MeanScalar(above, row, below, x, width - 1, out);
    });
}

}  // namespace rozadiv
