// The weights of a register of pixels spread over the 16-bit lanes of each pixel, in the order
// WidenLow and WidenHigh leave the pixels, for the vector paths: the table's entry for each
// source alpha, or the row's one weight. Only the low 16 bits of a weight reach the lanes.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "row_weights.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

// The table is read at the same entries as the scalar path reads it, whatever they hold. Each
// weight goes to a general register and from there to its lanes: faster than storing the
// weights and loading them as one vector (measured), whose load waits for the stores.
inline lanes::Halves128 SpreadPixelWeights(TableWeights weights, const Pixel32* source, __m128i) {
    return sse2::SpreadWeights(weights(source[0]), weights(source[1]), weights(source[2]),
                               weights(source[3]));
}
#if defined(__AVX2__)
// Eight weights through memory: the compiler loads them into lanes straight from the table, as
// fast as two SSE2 spreads joined (measured), and the vector gather is slower than either.
inline lanes::Halves256 SpreadPixelWeights(TableWeights weights, const Pixel32* source, __m256i) {
    alignas(32) int32_t words[8];
    for (int k = 0; k < 8; ++k) words[k] = weights(source[k]);
    return lanes::SpreadOverPixels(lanes::Load<__m256i>(words));
}
#endif

template <class V>
inline lanes::Halves<V> SpreadPixelWeights(RowWeight weights, const Pixel32*, V) {
    const V w = lanes::Splat16<V>(weights.weight);
    return {w, w};
}

}  // namespace quillon::inline QUILLON_ISA

#endif
