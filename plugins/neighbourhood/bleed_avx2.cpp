// The bleed's lanes on AVX2: sixteen pixels at a time. Compiled with -mavx2; reached only when
// the processor runs it.
#include "vector_path.h"

#if ROZADIV_HAS_AVX2
#include <immintrin.h>

#include "bleed_lanes.h"

namespace rozadiv {
namespace {

struct Avx2Lanes {
    using V = __m256i;
    static constexpr int32_t kLanes = 16;

    static V Load(const int16_t* at) { return _mm256_loadu_si256(reinterpret_cast<const V*>(at)); }
    static void Store(int16_t* at, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(at), v); }
    static V Set1(int16_t value) { return _mm256_set1_epi16(value); }
    static V LaneIndex() {
        return _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V CmpGt(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
    static V MulHi(V a, V b) { return _mm256_mulhi_epi16(a, b); }
    static V ShiftLeft7(V a) { return _mm256_slli_epi16(a, 7); }
    static V Select(V mask, V whenSet, V otherwise) {
        return _mm256_blendv_epi8(otherwise, whenSet, mask);
    }
};

}  // namespace

void avx2::BleedRow(const BleedRowJob& job) {
    BleedLanes<Avx2Lanes>::BleedRow(job);
}

}  // namespace rozadiv

#endif
