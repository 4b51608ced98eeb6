// The 3 x 3 order filter. The nine pixels are ranked by blue + green + red with one fixed
// exchange sort; equal keys are never swapped, so among them the sort alone decides whose colour
// is taken. The alpha is always the centre's.
//
// The vector paths run the same sort on 8 (SSE2) or 16 (AVX2) pixels at once (order_lanes.h);
// the last columns of a row, fewer than a vector holds, take the scalar path.
#include <array>

#include "filters.h"
#include "three_by_three.h"
#include "vector_path.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>

#include "order_lanes.h"
#endif

namespace rozadiv {

namespace {

using plugin::ChannelOf;

constexpr int kBlockPixels = 9;
constexpr int kCentre = 4;

int ColourSum(Pixel32 pixel) {
    return ChannelOf(pixel, plugin::kBlue) + ChannelOf(pixel, plugin::kGreen) +
           ChannelOf(pixel, plugin::kRed);
}

// Pixel number n of the block around column x: column x - 1 top to bottom, then column x, then
// column x + 1, so number 4 is the centre.
Pixel32 BlockPixel(const Pixel32* const (&rows)[3], int32_t x, int n) {
    return rows[n % 3][x - 1 + n / 3];
}

// The colour of pixel `chosen` with the centre's alpha.
Pixel32 Picked(const Pixel32* const (&rows)[3], int32_t x, int chosen) {
    return (BlockPixel(rows, x, chosen) & plugin::kColourMask) |
           (BlockPixel(rows, x, kCentre) & ~plugin::kColourMask);
}

// The number of the pixel at the position after the exchange sort.
int NumberAtPosition(const Pixel32* const (&rows)[3], int32_t x, int32_t position) {
    std::array<int, kBlockPixels> key, order;
    for (int i = 0; i < kBlockPixels; ++i) {
        key[i] = ColourSum(BlockPixel(rows, x, i));
        order[i] = i;
    }
    for (int i = 0; i < kBlockPixels - 1; ++i) {
        for (int j = i + 1; j < kBlockPixels; ++j) {
            if (key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
    return order[position];
}

void OrderScalar(const Pixel32* const (&rows)[3], int32_t first, int32_t last, int32_t position,
                 Pixel32* out) {
    for (int32_t x = first; x < last; ++x) {
        out[x - 1] = Picked(rows, x, NumberAtPosition(rows, x, position));
    }
}

#if ROZADIV_HAS_SSE2

struct Sse2Lanes {
    using V = __m128i;
    static constexpr int32_t kLanes = 8;

    // The colour sums of pixels x .. x + 7 of a row, one per 16-bit lane.
    static V ColourSums(const Pixel32* row) {
        const __m128i colour = _mm_set1_epi32(int32_t(plugin::kColourMask));
        const __m128i zero = _mm_setzero_si128();
        __m128i sums[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i pixels = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * half)), colour);
            // Bytes to 16-bit lanes, then the lanes of each pixel added pairwise: B + G, R + 0.
            const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_set1_epi16(1));
            const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_set1_epi16(1));
            // low = {B+G, R, B+G, R} of pixels 0, 1; fold each pixel's two 32-bit halves.
            const __m128i lowSums = _mm_add_epi32(low, _mm_srli_epi64(low, 32));
            const __m128i highSums = _mm_add_epi32(high, _mm_srli_epi64(high, 32));
            // {s0, -, s1, -} and {s2, -, s3, -} to four 32-bit sums in order.
            sums[half] = _mm_unpacklo_epi64(_mm_shuffle_epi32(lowSums, 0x08),
                                            _mm_shuffle_epi32(highSums, 0x08));
        }
        // Four sums of at most 765 per half: pack to eight 16-bit lanes.
        return _mm_packs_epi32(sums[0], sums[1]);
    }
    static V Load(const int16_t* at) { return _mm_loadu_si128(reinterpret_cast<const V*>(at)); }
    static void Store(int16_t* at, V v) { _mm_storeu_si128(reinterpret_cast<V*>(at), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set1(int16_t value) { return _mm_set1_epi16(value); }
    static V ShiftLeft4(V a) { return _mm_slli_epi16(a, 4); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V CmpGt(V a, V b) { return _mm_cmpgt_epi16(a, b); }
    // Where `when` is set, a and b trade lanes.
    static void Exchange(V& a, V& b, V when) {
        const V exchange = _mm_and_si128(_mm_xor_si128(a, b), when);
        a = _mm_xor_si128(a, exchange);
        b = _mm_xor_si128(b, exchange);
    }

    // Pixels, four to a vector.
    static V LoadPixels(const Pixel32* at) {
        return _mm_loadu_si128(reinterpret_cast<const V*>(at));
    }
    static void StorePixels(Pixel32* at, V v) { _mm_storeu_si128(reinterpret_cast<V*>(at), v); }
    static V Set32(int32_t value) { return _mm_set1_epi32(value); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    // 16-bit lanes 0..3 (or 4..7) widened to 32 bits.
    template <int kHalfIndex>
    static V Widen(V lanes) {
        return kHalfIndex == 0 ? _mm_unpacklo_epi16(lanes, _mm_setzero_si128())
                               : _mm_unpackhi_epi16(lanes, _mm_setzero_si128());
    }
};

// The vector paths' row: the keys of the three source rows, then the lanes, then the scalar path
// for the columns left.
class VectorOrderRow {
  public:
    explicit VectorOrderRow(VectorPath path) : path_(path) {}

    void Compute(const Pixel32* const (&pixels)[3], int32_t width, int32_t position, Pixel32* out) {
        keys_.resize(3 * std::size_t(width));
        OrderRows rows;
        for (int r = 0; r < 3; ++r) {
            rows.pixels[r] = pixels[r];
            int16_t* keys = keys_.data() + std::size_t(r) * width;
            RowKeys(pixels[r], width, keys);
            rows.keys[r] = keys;
        }
        const int32_t done = path_ == VectorPath::kAvx2 ? Avx2Row(rows, width, position, out)
                                                        : Sse2Row(rows, width, position, out);
        OrderScalar(pixels, done, width - 1, position, out);
    }

  private:
    void RowKeys(const Pixel32* row, int32_t width, int16_t* keys) const {
#if ROZADIV_HAS_AVX2
        if (path_ == VectorPath::kAvx2) return avx2::OrderRowKeys(row, width, keys);
#endif
        OrderLanes<Sse2Lanes>::RowKeys(row, width, keys);
    }
    static int32_t Avx2Row(const OrderRows& rows, int32_t width, int32_t position, Pixel32* out) {
#if ROZADIV_HAS_AVX2
        return avx2::OrderRow(rows, width, position, out);
#else
        return Sse2Row(rows, width, position, out);
#endif
    }
    static int32_t Sse2Row(const OrderRows& rows, int32_t width, int32_t position, Pixel32* out) {
        return OrderLanes<Sse2Lanes>::OrderRow(rows, width, position, out);
    }

    VectorPath path_;
    plugin::WorkingBuffer<int16_t> keys_;
};

#endif

}  // namespace

int32_t EightNeighbourFilter(Surface& surface, int32_t position) {
    // The position indexes the nine-entry order list; anything else has no pixel to pick.
    if (position < 0 || position >= kBlockPixels) return 0;
    const VectorPath path = ActiveVectorPath();
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) {
        VectorOrderRow vector(path);
        return RunThreeByThree(surface, [&](const Pixel32* above, const Pixel32* row,
                                            const Pixel32* below, int32_t width, Pixel32* out) {
            vector.Compute({above, row, below}, width, position, out);
        });
    }
#endif
    return RunThreeByThree(surface, [position](const Pixel32* above, const Pixel32* row,
                                               const Pixel32* below, int32_t width, Pixel32* out) {
        const Pixel32* const rows[3] = {above, row, below};
        OrderScalar(rows, 1, width - 1, position, out);
    });
}

}  // namespace rozadiv
