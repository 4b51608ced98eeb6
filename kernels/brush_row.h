// The brush kernels: each pixel's coverage gives its new alpha and its weight; pairs of pixels
// go through the SSE family's pair step with those weights, the last pixel of an odd row through
// the shared per-pixel operation (MoveToward, no rounding term). The new alphas are written
// after the colours. The scalar loop is the definition; the SSE2 loop does two pairs at a time.
#pragma once

#include <cstdint>
#include <type_traits>

#include "blend_arithmetic.h"
#include "brush_coverage.h"
#include "brush_coverage_sse2.h"
#include "brush_modes.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "simd_level.h"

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
// The new alphas of the first kPixels pixels, byte by byte after their colours were stored.
template <int kPixels>
inline void StoreAlphas(Pixel32* pixels, __m128i alphas) {
    StoreAlpha(pixels[0], _mm_extract_epi16(alphas, 0));
    StoreAlpha(pixels[1], _mm_extract_epi16(alphas, 1));
    if constexpr (kPixels == 4) {
        StoreAlpha(pixels[2], _mm_extract_epi16(alphas, 2));
        StoreAlpha(pixels[3], _mm_extract_epi16(alphas, 3));
    }
}

// Paints the paired pixels and returns how many it did (an even number).
template <class Mode>
int32_t BrushRowSse2(int32_t count, Pixel32* destination, const Pixel32* source,
                     const int32_t* mask, int32_t strength) {
    return sse2::ForEachPairGroup<4>(count, [&]<int kPixels>(int32_t i) {
        const __m128i dst = sse2::LoadWords<kPixels>(destination + i);
        const __m128i src = sse2::LoadWords<kPixels>(source + i);
        const sse2::CoverageLanes coverage =
            sse2::CoverageOf4(dst, sse2::LoadWords<kPixels>(mask + i), strength);
        sse2::StorePixels<kPixels>(destination + i,
                                   sse2::PairStepBytes<typename Mode::Pair, kPixels>(
                                       destination + i, source + i, dst, src, coverage.weights));
        StoreAlphas<kPixels>(destination + i, coverage.alphas);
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
#if defined(__SSE2__)
        if (ActiveSimdLevel() >= SimdLevel::kSse2) {
            const int32_t done = BrushRowSse2<Mode>(count, destination, source, mask, strength);
            BrushRowScalar<Mode>(count - done, destination + done, source + done, mask + done,
                                 strength);
            return;
        }
#endif
        BrushRowScalar<Mode>(count, destination, source, mask, strength);
    }
};

}  // namespace quillon::inline QUILLON_ISA
