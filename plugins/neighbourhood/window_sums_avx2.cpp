// The blur's window sums on AVX2: each vector holds the cells of two neighbouring outputs.
// Compiled with -mavx2; reached only when the processor runs it.
#include "vector_path.h"

#if ROZADIV_HAS_AVX2
#include <immintrin.h>

#include "window_sums_lanes.h"
#include "window_sums_lanes128.h"

namespace rozadiv {
namespace {

// One cell: the last output of an odd-length row.
using Avx2SingleLanes = Lanes128;

struct Avx2Lanes {
    using V = __m256i;
    static constexpr int32_t kCells = 2;
    using Single = Avx2SingleLanes;

    static V Zero() { return _mm256_setzero_si256(); }
    static V Load(const PairCell* cells) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
    }
    static V LoadRepeated(const PairCell* cell) {
        return _mm256_broadcastsi128_si256(Avx2SingleLanes::Load(cell));
    }
    static V MulAdd(V cells, V weights) { return _mm256_madd_epi16(cells, weights); }
    static V Add(V a, V b) { return _mm256_add_epi32(a, b); }
    static void Store(ChannelSums* sums, V v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums), v);
    }
    static V LoadSums(const ChannelSums* sums) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums));
    }
    static V AddCells(V a, V b) { return _mm256_add_epi16(a, b); }
    static void StoreCells(PairCell* cells, V v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells), v);
    }
};

}  // namespace

void avx2::AddPairRows(const PairCell* first, const PairCell* second, std::size_t count,
                       PairCell* sum) {
    WindowSumLanes<Avx2Lanes>::AddRows(first, second, count, sum);
}

void avx2::RowSums(const PairCell* cells, const PairCell* weights, bool first, int32_t pairCount,
                   int32_t width, ChannelSums* sums) {
    WindowSumLanes<Avx2Lanes>::RowSums(cells, weights, first, pairCount, width, sums);
}

}  // namespace rozadiv

#endif
