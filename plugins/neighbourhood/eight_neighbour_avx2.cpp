// The order filter's sort on AVX2: sixteen pixels at a time. Compiled with -mavx2; reached only
// when the processor runs it.
#include "vector_path.h"

#if ROZADIV_HAS_AVX2
#include <immintrin.h>

#include "order_lanes.h"

namespace rozadiv {
namespace {

struct Avx2Lanes {
    using V = __m256i;
    static constexpr int32_t kLanes = 16;

    // The colour sums of pixels x .. x + 15 of a row, one per 16-bit lane: bytes times
    // (1, 1, 1, 0) added in pairs (B + G, R), then the pairs added.
    static V ColourSums(const uint32_t* row) {
        const __m256i colourWeights = _mm256_set1_epi32(0x00010101);
        const __m256i ones = _mm256_set1_epi16(1);
        __m256i sums[2];
        for (int half = 0; half < 2; ++half) {
            const __m256i pixels =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 8 * half));
            sums[half] = _mm256_madd_epi16(_mm256_maddubs_epi16(pixels, colourWeights), ones);
        }
        // The pack interleaves the two halves per 128-bit lane; put the quarters back in order.
        return _mm256_permute4x64_epi64(_mm256_packs_epi32(sums[0], sums[1]), 0xD8);
    }
    static V Load(const int16_t* at) { return _mm256_loadu_si256(reinterpret_cast<const V*>(at)); }
    static void Store(int16_t* at, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(at), v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set1(int16_t value) { return _mm256_set1_epi16(value); }
    static V ShiftLeft4(V a) { return _mm256_slli_epi16(a, 4); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V CmpGt(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
    // Where `when` is set, a and b trade lanes.
    static void Exchange(V& a, V& b, V when) {
        const V first = a;
        a = _mm256_blendv_epi8(a, b, when);
        b = _mm256_blendv_epi8(b, first, when);
    }

    // Pixels, eight to a vector.
    static V LoadPixels(const uint32_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(at));
    }
    static void StorePixels(uint32_t* at, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(at), v); }
    static V Set32(int32_t value) { return _mm256_set1_epi32(value); }
    static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    // 16-bit lanes 0..7 (or 8..15) widened to 32 bits.
    template <int kHalfIndex>
    static V Widen(V lanes) {
        return _mm256_cvtepu16_epi32(_mm256_extracti128_si256(lanes, kHalfIndex));
    }
};

}  // namespace

void avx2::OrderRowKeys(const uint32_t* row, int32_t width, int16_t* keys) {
    OrderLanes<Avx2Lanes>::RowKeys(row, width, keys);
}

int32_t avx2::OrderRow(const OrderRows& rows, int32_t width, int32_t position, uint32_t* out) {
    return OrderLanes<Avx2Lanes>::OrderRow(rows, width, position, out);
}

}  // namespace rozadiv

#endif
