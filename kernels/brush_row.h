// The brush kernels: each pixel's coverage gives its new alpha and its weight; pairs of pixels
// go through the SSE family's pair step with those weights, the last pixel of an odd row through
// the shared per-pixel operation (MoveToward, no rounding term). The new alphas replace the old
// ones after the colours are mixed. The scalar loop is the definition; the SSE2 loop does two
// pairs at a time, the AVX2 loop four.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blend_arithmetic.h"
#include "brush_avx2.h"
#include "brush_coverage.h"
#include "brush_coverage_sse2.h"
#include "brush_modes.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "simd_level.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

// The new alpha goes into the alpha byte alone, after the colours are stored.
inline void StoreAlpha(Pixel32& pixel, int alpha) {
    reinterpret_cast<uint8_t*>(&pixel)[kAlpha] = static_cast<uint8_t>(alpha);
}

// The definition, also the tail of the vector path: it may start at any even pixel of a row.
template <class Mode>
void BrushRowScalar(int32_t count, Pixel32* destination, const Pixel32* source, const int32_t* mask,
                    int32_t strength) {
    const int32_t paired = PairedPixels(count);
    for (int32_t i = 0; i < paired; ++i) {
        const Coverage coverage = CoverageOf(AlphaOf(destination[i]), mask[i], strength);
        const Pixel32 c = PairColour<typename Mode::Pair>(destination[i], source[i]);
        destination[i] = PairMix(destination[i], c, coverage.weight);
        StoreAlpha(destination[i], coverage.alpha);
    }
    if (paired < count) {
        Pixel32& last = destination[count - 1];
        const Coverage coverage = CoverageOf(AlphaOf(last), mask[count - 1], strength);
        BlendPixel<typename Mode::Tail>(last, source[count - 1], coverage.weight);
        StoreAlpha(last, coverage.alpha);
    }
}

#if defined(__SSE2__)
// The painted colours of up to four pixels with their new alphas (16-bit lanes 0..3) in the A
// bytes, so that one store writes both: no byte stores behind the vector store.
inline __m128i WithNewAlphas(__m128i colours, __m128i alphas) {
    const __m128i alphaBytes = _mm_slli_epi32(_mm_unpacklo_epi16(alphas, _mm_setzero_si128()), 24);
    return _mm_or_si128(_mm_and_si128(colours, _mm_set1_epi32(kColourMask)), alphaBytes);
}

// Paints the paired pixels and returns how many it did (an even number).
template <class Mode>
int32_t BrushRowSse2(int32_t count, Pixel32* destination, const Pixel32* source,
                     const int32_t* mask, int32_t strength) {
    return sse2::ForEachPairGroup<4>(count, [&]<int kPixels>(int32_t i) {
        lanes::PrefetchAhead(destination, i);
        lanes::PrefetchAhead(source, i);
        lanes::PrefetchAhead(reinterpret_cast<const uint32_t*>(mask), i);
        const __m128i dst = sse2::LoadWords<kPixels>(destination + i);
        const __m128i src = sse2::LoadWords<kPixels>(source + i);
        const sse2::CoverageLanes coverage =
            sse2::CoverageOf4(dst, sse2::LoadWords<kPixels>(mask + i), strength);
        const __m128i painted = sse2::PairStepBytes<typename Mode::Pair, kPixels>(
            destination + i, source + i, dst, src, coverage.weights);
        sse2::StorePixels<kPixels>(destination + i, WithNewAlphas(painted, coverage.alphas));
    });
}
#endif

template <class Mode>
struct BrushRow {
    static void Run(int32_t count, Pixel32* destination, const Pixel32* source, const int32_t* mask,
                    int32_t strength) {
        if (count <= 0) return;
        if constexpr (BatchColourMode<typename Mode::Pair>) {
            // Such a mode paints pairs and tail with one formula; painting its colours as Normal
            // in even chunks keeps every pixel's position, pair or tail.
            static_assert(std::is_same_v<typename Mode::Pair, typename Mode::Tail>);
            ThroughColourChunks<typename Mode::Pair>(
                destination, source, count,
                [&](int32_t first, const Pixel32* colours, int32_t pixels) {
                    BrushRow<brush::Normal>::Run(pixels, destination + first, colours, mask + first,
                                                 strength);
                });
            return;
        }
        // Each loop paints whole groups of pairs from where the wider one stopped (always an
        // even pixel), so every pixel keeps the formula of its position.
        int32_t done = 0;
#if defined(__AVX2__)
        if (ActiveSimdLevel() >= SimdLevel::kAvx2) {
            done = avx2::BrushLoop<Mode>(count, destination, source, mask, strength);
        }
#endif
#if defined(__SSE2__)
        if (ActiveSimdLevel() >= SimdLevel::kSse2) {
            done += BrushRowSse2<Mode>(count - done, destination + done, source + done, mask + done,
                                       strength);
        }
#endif
        BrushRowScalar<Mode>(count - done, destination + done, source + done, mask + done,
                             strength);
    }
};

}  // namespace quillon::inline QUILLON_ISA
