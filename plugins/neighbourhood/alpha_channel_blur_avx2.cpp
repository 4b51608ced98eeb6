// The alpha-channel blur on AVX2: sixteen pixels at a time. Compiled with -mavx2; reached only
// when the processor runs it.
#include "vector_path.h"

#if ROZADIV_HAS_AVX2
#include <immintrin.h>

#include "alpha_lanes.h"

namespace rozadiv {
namespace {

struct Avx2Lanes {
    using V = __m256i;
    static constexpr int32_t kLanes = 16;

    static V Load(const uint8_t* alphas) {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas)));
    }
    static V Set1(uint16_t value) { return _mm256_set1_epi16(int16_t(value)); }
    static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V MulLo(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHiUnsigned(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V ShiftRight3(V a) { return _mm256_srli_epi16(a, 3); }
    static V CmpEq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V AndNot(V mask, V a) { return _mm256_andnot_si256(mask, a); }
    // Packed to bytes per 128-bit half, then the halves side by side.
    static void StoreAlphas(uint8_t* out, V alphas) {
        const V packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(alphas, alphas), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    }
};

}  // namespace

void avx2::AlphaBlurSpan(const uint8_t* rowStart, std::ptrdiff_t stride, int32_t first,
                         int32_t last, uint16_t multiplier, uint8_t* out) {
    AlphaLanes<Avx2Lanes>::BlurSpan(rowStart, stride, first, last, multiplier, out);
}

}  // namespace rozadiv

#endif
