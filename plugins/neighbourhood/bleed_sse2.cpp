// The bleed's lanes on SSE2: eight pixels at a time.
#include "vector_path.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>

#include "bleed_lanes.h"

namespace rozadiv {
namespace {

struct Sse2Lanes {
    using V = __m128i;
    static constexpr int32_t kLanes = 8;

    static V Load(const int16_t* at) { return _mm_loadu_si128(reinterpret_cast<const V*>(at)); }
    static void Store(int16_t* at, V v) { _mm_storeu_si128(reinterpret_cast<V*>(at), v); }
    static V Set1(int16_t value) { return _mm_set1_epi16(value); }
    static V LaneIndex() { return _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7); }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V CmpGt(V a, V b) { return _mm_cmpgt_epi16(a, b); }
    static V MulHi(V a, V b) { return _mm_mulhi_epi16(a, b); }
    static V ShiftLeft7(V a) { return _mm_slli_epi16(a, 7); }
    static V Select(V mask, V whenSet, V otherwise) {
        return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
    }
};

}  // namespace

void sse2::BleedRow(const BleedRowJob& job) {
    BleedLanes<Sse2Lanes>::BleedRow(job);
}

}  // namespace rozadiv

#endif
