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
#include "brush_byte_colour.h"
#include "brush_coverage.h"
#include "brush_coverage_ahead.h"
#include "brush_coverage_sse2.h"
#include "brush_modes.h"
#include "brush_split_bytes_sse2.h"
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
// The pair step of the loaded pixels. The channel modes paint on the bytes split in place; a
// byte mode's c comes whole from one byte operation and is mixed in as Normal mixes its source.
// The whole-pixel modes (Deepen, Lighten) take the widened pair step.
template <class Mode, int kPixels>
[[gnu::always_inline]] inline __m128i PaintedBytes(const Pixel32* destination,
                                                   const Pixel32* source, __m128i dst, __m128i src,
                                                   const sse2::PackedWeights& weights) {
    if constexpr (brush::ByteColourMode<Mode>) {
        return sse2::SplitPaintedBytes<sse::Normal>(dst, brush::ByteColourOf<Mode>::Of(dst, src),
                                                    weights.coverage);
    } else if constexpr (sse2::SplitBytesMode<Mode>) {
        return sse2::SplitPaintedBytes<Mode>(dst, src, weights.coverage);
    } else {
        return sse2::PairStepBytes<Mode, kPixels>(destination, source, dst, src, weights);
    }
}

// The packed coverage of `groups` groups of eight pixels: a function of its own, as the paint
// of a run is, so that each loop has the registers to itself (the 32-bit build otherwise read
// both loops' constants from the stack in every step).
[[gnu::noinline]] inline void CoverageRunSse2(const Pixel32* destination, const int32_t* mask,
                                              int32_t strength, int32_t groups,
                                              sse2::PackedCoverage8* coverage) {
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t first = 8 * g;
        lanes::PrefetchAhead(destination, first);
        lanes::PrefetchAhead(reinterpret_cast<const uint32_t*>(mask), first);
        coverage[g] = sse2::CoverageOf8(
            sse2::LoadWords<4>(destination + first), sse2::LoadWords<4>(destination + first + 4),
            sse2::LoadWords<4>(mask + first), sse2::LoadWords<4>(mask + first + 4), strength);
    }
}

// The loaded rows kept in registers on i686, where the pair step otherwise read them again
// from memory at each use; on x86-64 that only slowed the long lane forms (measured).
[[gnu::always_inline]] inline __m128i InRegisterOnI686(__m128i value) {
#if defined(__i386__)
    return brush::Opaque(value);
#else
    return value;
#endif
}

// Paints kPixels (2 or 4) pixels with their packed coverage.
template <class Mode, int kPixels>
[[gnu::always_inline]] inline void PaintSse2(Pixel32* destination, const Pixel32* source,
                                             __m128i coverage) {
    const __m128i dst = InRegisterOnI686(sse2::LoadWords<kPixels>(destination));
    const __m128i src = InRegisterOnI686(sse2::LoadWords<kPixels>(source));
    const __m128i painted = PaintedBytes<typename Mode::Pair, kPixels>(
        destination, source, dst, src, sse2::PackedWeights{coverage});
    sse2::StorePixels<kPixels>(destination, sse2::WithNewAlphas(painted, coverage));
}

// Paints `groups` groups of eight pixels with their packed coverage. Flattened: a long lane form
// (colour burn) left out of line spilled every vector register at each call on x86-64.
template <class Mode>
[[gnu::noinline, gnu::flatten]] void PaintRunSse2(Pixel32* destination, const Pixel32* source,
                                                  const sse2::PackedCoverage8* coverage,
                                                  int32_t groups) {
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t first = 8 * g;
        lanes::PrefetchAhead(source, first);
        PaintSse2<Mode, 4>(destination + first, source + first, coverage[g].low);
        PaintSse2<Mode, 4>(destination + first + 4, source + first + 4, coverage[g].high);
    }
}

// BrushRowSse2 with the coverage one group ahead instead of in runs: groups of eight with the
// coverage one group ahead, then a group of four and a pair as they are left. Flattened: grown
// by the wider coverage, the loop no longer took a long lane form (colour burn) inline by
// itself, and each call then spilled every vector register on x86-64 (about 10 %, measured).
template <class Mode>
[[gnu::flatten]] int32_t BrushRowSse2Ahead(int32_t count, Pixel32* destination,
                                           const Pixel32* source, const int32_t* mask,
                                           int32_t strength) {
    const auto prefetch = [&](int32_t first) {
        lanes::PrefetchAhead(destination, first);
        lanes::PrefetchAhead(source, first);
        lanes::PrefetchAhead(reinterpret_cast<const uint32_t*>(mask), first);
    };
    const auto paint = [&]<int kPixels>(int32_t first, __m128i coverage) {
        const __m128i dst = sse2::LoadWords<kPixels>(destination + first);
        const __m128i src = sse2::LoadWords<kPixels>(source + first);
        const __m128i painted = PaintedBytes<typename Mode::Pair, kPixels>(
            destination + first, source + first, dst, src, sse2::PackedWeights{coverage});
        sse2::StorePixels<kPixels>(destination + first, sse2::WithNewAlphas(painted, coverage));
    };
    const auto coverageAt = [&]<int kPixels>(int32_t first) {
        return sse2::CoverageOf4(sse2::LoadWords<kPixels>(destination + first),
                                 sse2::LoadWords<kPixels>(mask + first), strength);
    };
    const int32_t paired = PairedPixels(count);
    int32_t done = brush::PaintCoverageAhead<8>(
        paired,
        [&](int32_t first) {
            prefetch(first);
            return sse2::CoverageOf8(sse2::LoadWords<4>(destination + first),
                                     sse2::LoadWords<4>(destination + first + 4),
                                     sse2::LoadWords<4>(mask + first),
                                     sse2::LoadWords<4>(mask + first + 4), strength);
        },
        [&](int32_t first, const sse2::PackedCoverage8& coverage) {
            paint.template operator()<4>(first, coverage.low);
            paint.template operator()<4>(first + 4, coverage.high);
        });
    if (done + 4 <= paired) {
        paint.template operator()<4>(done, coverageAt.template operator()<4>(done));
        done += 4;
    }
    if (done < paired) {
        paint.template operator()<2>(done, coverageAt.template operator()<2>(done));
        done += 2;
    }
    return done;
}

// Whether the SSE2 loop carries the coverage one group ahead instead of working in runs: the
// modes whose colours divide kept their pace on x86-64 only this way, where the coverage's chain
// overlaps their long colours within one loop (in runs, and even with the same walk through
// PaintSse2, 2 to 4 % slower; measured). In the 32-bit build the runs are faster for every mode.
template <class Mode>
constexpr bool kCoverageAheadSse2 = false;
#if defined(__x86_64__)
template <>
constexpr bool kCoverageAheadSse2<brush::Divide> = true;
template <>
constexpr bool kCoverageAheadSse2<brush::ColorDodge> = true;
template <>
constexpr bool kCoverageAheadSse2<brush::ColorBurn> = true;
#endif

// Paints the paired pixels and returns how many it did (an even number): runs of groups of
// eight, then a group of four and a pair as they are left.
template <class Mode>
[[gnu::flatten]] int32_t BrushRowSse2(int32_t count, Pixel32* destination, const Pixel32* source,
                                      const int32_t* mask, int32_t strength) {
    if constexpr (kCoverageAheadSse2<Mode>) {
        return BrushRowSse2Ahead<Mode>(count, destination, source, mask, strength);
    }
    const auto coverageAt = [&]<int kPixels>(int32_t first) {
        return sse2::CoverageOf4(sse2::LoadWords<kPixels>(destination + first),
                                 sse2::LoadWords<kPixels>(mask + first), strength);
    };
    const int32_t paired = PairedPixels(count);
    int32_t done = brush::PaintInRuns<8, 32, sse2::PackedCoverage8>(
        paired,
        [&](int32_t first, int32_t groups, sse2::PackedCoverage8* coverage) {
            CoverageRunSse2(destination + first, mask + first, strength, groups, coverage);
        },
        [&](int32_t first, int32_t groups, const sse2::PackedCoverage8* coverage) {
            PaintRunSse2<Mode>(destination + first, source + first, coverage, groups);
        });
    if (done + 4 <= paired) {
        PaintSse2<Mode, 4>(destination + done, source + done,
                           coverageAt.template operator()<4>(done));
        done += 4;
    }
    if (done < paired) {
        PaintSse2<Mode, 2>(destination + done, source + done,
                           coverageAt.template operator()<2>(done));
        done += 2;
    }
    return done;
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
