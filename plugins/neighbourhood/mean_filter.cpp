// The 3 x 3 mean. Each channel's nine-pixel sum is scaled by the double 1/9 and rounded half up:
// a sum over 9 never ends in exactly one half, so this is the quotient rounded to nearest. The
// sums are exact integers, so the order of adding does not matter: the scalar path slides three
// column sums along the row, the SSE2 path adds the three rows and then three neighbours for two
// pixels at a time in 16-bit lanes (sums reach 9 * 255 = 2295).
#include <array>

#include "filters.h"
#include "three_by_three.h"
#include "vector_path.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>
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

// Pixels x - 1 .. x + 2 of the three rows, summed down each column: {V(x-1), V(x)} and
// {V(x+1), V(x+2)}, four 16-bit channel sums each.
void ColumnSumsSse2(const Pixel32* above, const Pixel32* row, const Pixel32* below, int32_t x,
                    __m128i& low, __m128i& high) {
    const __m128i zero = _mm_setzero_si128();
    low = high = zero;
    for (const Pixel32* line : {above, row, below}) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x - 1));
        low = _mm_add_epi16(low, _mm_unpacklo_epi8(pixels, zero));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(pixels, zero));
    }
}

void MeanSse2(const Pixel32* above, const Pixel32* row, const Pixel32* below, int32_t width,
              Pixel32* out) {
    int32_t x = 1;
    // Two outputs x, x + 1 read pixels up to x + 2, which must lie inside the row.
    for (; x + 2 < width; x += 2) {
        __m128i low, high;
        ColumnSumsSse2(above, row, below, x, low, high);
        const __m128i middle = _mm_or_si128(_mm_srli_si128(low, 8), _mm_slli_si128(high, 8));
        const __m128i sums = _mm_add_epi16(_mm_add_epi16(low, middle), high);
        const __m128i means = _mm_mulhi_epu16(_mm_add_epi16(sums, _mm_set1_epi16(kRoundingBias)),
                                              _mm_set1_epi16(kNinthMultiplier));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x - 1), _mm_packus_epi16(means, means));
    }
    if (x < width - 1) MeanScalar(above, row, below, x, width - 1, out);
}

#endif

}  // namespace

int32_t MeanFilter(Surface& surface) {
    const VectorPath path = ActiveVectorPath();
    return RunThreeByThree(surface, [path](const Pixel32* above, const Pixel32* row,
                                           const Pixel32* below, int32_t width, Pixel32* out) {
#if ROZADIV_HAS_SSE2
        if (path >= VectorPath::kSse2) return MeanSse2(above, row, below, width, out);
#endif
        (void)path;
        MeanScalar(above, row, below, 1, width - 1, out);
    });
}

}  // namespace rozadiv
