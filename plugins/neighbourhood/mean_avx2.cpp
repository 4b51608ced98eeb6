// The 3 x 3 mean on AVX2: four outputs at a time. Compiled with -mavx2; reached only when the
// processor runs it.
#include "vector_path.h"

#if ROZADIV_HAS_AVX2
#include <immintrin.h>

#include "mean_lanes.h"

namespace rozadiv {
namespace {

struct Avx2Lanes {
    using V = __m256i;
    static constexpr int32_t kOutputs = 4;

    static V Zero() { return _mm256_setzero_si256(); }
    static V Set1(int16_t value) { return _mm256_set1_epi16(value); }
    // Pixels x - 1 .. x + 2 in the low half and x + 1 .. x + 4 in the high half.
    static V LoadSpan(const uint32_t* at) {
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + 2),
                                   reinterpret_cast<const __m128i*>(at));
    }
    static V UnpackLow(V pixels) { return _mm256_unpacklo_epi8(pixels, _mm256_setzero_si256()); }
    static V UnpackHigh(V pixels) { return _mm256_unpackhi_epi8(pixels, _mm256_setzero_si256()); }
    static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Middle(V low, V high) { return _mm256_alignr_epi8(high, low, 8); }
    static V MulHi(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    // Each half's two pixels, packed to bytes, then the halves side by side.
    static void StoreMeans(uint32_t* at, V means) {
        const V packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(means, means), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
    }
};

}  // namespace

int32_t avx2::MeanRow(const uint32_t* const (&rows)[3], int32_t width, int16_t bias,
                      int16_t multiplier, uint32_t* out) {
    return MeanLanes<Avx2Lanes>::MeanRow(rows, width, bias, multiplier, out);
}

}  // namespace rozadiv

#endif
