// The window sums' 128-bit lanes: one pair cell per vector, the SSE2 path's whole width and the
// AVX2 path's last cell of an odd-length row. Internal linkage: each unit that includes this
// builds its own copy with its own instruction set, so the AVX2 unit's VEX-encoded copy never
// stands in for the SSE2 one.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "window_sums.h"

namespace rozadiv {
namespace {

struct Lanes128 {
    using V = __m128i;
    static constexpr int32_t kCells = 1;
    using Single = Lanes128;

    static V Zero() { return _mm_setzero_si128(); }
    static V Load(const PairCell* cell) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cell));
    }
    static V LoadRepeated(const PairCell* cell) { return Load(cell); }
    static V MulAdd(V cells, V weights) { return _mm_madd_epi16(cells, weights); }
    static V Add(V a, V b) { return _mm_add_epi32(a, b); }
    static void Store(ChannelSums* sums, V v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), v);
    }
    static V LoadSums(const ChannelSums* sums) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums));
    }
    static V AddCells(V a, V b) { return _mm_add_epi16(a, b); }
    static void StoreCells(PairCell* cells, V v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), v);
    }
};

}  // namespace
}  // namespace rozadiv
