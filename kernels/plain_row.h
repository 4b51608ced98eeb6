// The plain row kernels: the per-pixel blend operation of the mode with the table's weight for
// the source's alpha. The destination's alpha never changes. The scalar loop is the definition;
// the vector loop reproduces it a register of pixels at a time.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "pair_step_sse2.h"
#include "row_weight_lanes.h"
#include "row_weights.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

template <class Mode>
void PlainRowScalar(Pixel32* destination, const Pixel32* source, int32_t count,
                    TableWeights weights) {
    for (int32_t i = 0; i < count; ++i) {
        BlendPixel<Mode>(destination[i], source[i], weights(source[i]));
    }
}

#if defined(__SSE2__)
// c of a register of pixels as 16-bit lanes: the mode's lane form, or the shared formula per
// pixel.
template <class Mode, class V>
inline lanes::Halves<V> PlainColourLanes(const Pixel32* destination, const Pixel32* source, V dst,
                                         V src) {
    using lanes::WidenHigh, lanes::WidenLow;
    if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
        using Form = blend_lanes::BlendLanes<Mode>;
        return {Form::Channels(WidenLow(dst), WidenLow(src)),
                Form::Channels(WidenHigh(dst), WidenHigh(src))};
    } else {
        V c;
        if constexpr (blend_lanes::PixelLaneForm<Mode>) {
            c = blend_lanes::BlendLanes<Mode>::Colour(dst, src);
        } else {
            alignas(sizeof(V)) Pixel32 blended[lanes::kPixels<V>];
            sse2::PairColours<Mode, lanes::kPixels<V>>(destination, source, blended);
            c = lanes::Load<V>(blended);
        }
        return {WidenLow(c), WidenHigh(c)};
    }
}

// Whether MovedPixels leaves each destination alpha as it was, so that the loop stores its
// pixels without selecting the alphas back.
template <class Mode>
constexpr bool kMovedKeepsAlpha =
#if defined(__i386__)
    blend_lanes::ChannelLaneForm<Mode>;
#else
    false;
#endif

#if defined(__i386__)
// The table entries of a register of pixels, as ColourLaneWeights takes them: at SSE2 their low
// halves in lanes 0..3, straight from the table, which two interleaves then spread with no mask
// or shift; at AVX2 as 32-bit words, which one byte shuffle spreads.
[[gnu::always_inline]] inline __m128i PlainTableWords(TableWeights weights, const Pixel32* source,
                                                      __m128i) {
    return TableHalfWords4(weights, source);
}
template <bool kHigh>
[[gnu::always_inline]] inline __m128i ColourLaneWeights(__m128i halfWords) {
    const __m128i doubled = lanes::InterleaveLow16(halfWords, halfWords);
    const __m128i single = lanes::InterleaveLow16(halfWords, lanes::Zero<__m128i>());
    return kHigh ? lanes::InterleaveHigh32(doubled, single)
                 : lanes::InterleaveLow32(doubled, single);
}
#if defined(__AVX2__)
[[gnu::always_inline]] inline __m256i PlainTableWords(TableWeights weights, const Pixel32* source,
                                                      __m256i src) {
    return TableWords(weights, source, src);
}
template <bool kHigh>
[[gnu::always_inline]] inline __m256i ColourLaneWeights(__m256i words) {
    return sse2::SpreadHalf<kHigh, true>(words);
}
#endif

// The blend of one widened half (kHigh: pixels 2, 3 | 6, 7) of a mode with a channel lane form,
// its weights spread from the table words only now: with eight vector registers, one half
// finished before the other starts keeps the compiler from spilling (measured). The alpha lanes
// get the weight 0, which moves d nowhere: the destination's alpha comes out as it went in, and
// the loop needs neither the alpha mask nor the destination again to put it back.
template <class Mode, bool kHigh, class V>
inline V MovedHalf(V dst, V src, V words) {
    using namespace lanes;
    const V d = kHigh ? WidenHigh(dst) : WidenLow(dst);
    const V s = kHigh ? WidenHigh(src) : WidenLow(src);
    const V c = blend_lanes::BlendLanes<Mode>::Channels(d, s);
    return blend_lanes::MoveTowardLanes(d, c, ColourLaneWeights<kHigh>(words));
}
#endif

// The pixels moved toward c by their weights; their alpha bytes carry no meaning unless
// kMovedKeepsAlpha.
template <class Mode, class V>
inline V MovedPixels(const Pixel32* destination, const Pixel32* source, V dst, V src,
                     TableWeights weights) {
    using namespace lanes;
#if defined(__i386__)
    if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
        const V words = PlainTableWords(weights, source, src);
        const V low = MovedHalf<Mode, false>(dst, src, words);
        return Narrow(low, MovedHalf<Mode, true>(dst, src, words));
    }
#endif
    const Halves<V> c = PlainColourLanes<Mode>(destination, source, dst, src);
    const Halves<V> spread = SpreadPixelWeights(weights, source, src);
    return Narrow(blend_lanes::MoveTowardLanes(WidenLow(dst), c.low, spread.low),
                  blend_lanes::MoveTowardLanes(WidenHigh(dst), c.high, spread.high));
}

// Blends whole registers of pixels and returns how many pixels it did. The lane form of
// MoveToward gives the definition's byte for every weight, in range or not: both are
// (256 * d + (c - d) * w) >> 8 taken modulo 256 (the lane holds the sum modulo 2^16, and the
// definition keeps the low byte), and that product modulo 2^16 depends on the low 16 bits of w
// alone, which are what reach the lanes.
template <class V, class Mode>
int32_t PlainRowVector(Pixel32* destination, const Pixel32* source, int32_t count,
                       TableWeights weights) {
    using namespace lanes;
    constexpr int kStep = kPixels<V>;
    [[maybe_unused]] const V alphaMask = Splat32<V>(int32_t(kAlphaMask));
    int32_t i = 0;
    for (; i + kStep <= count; i += kStep) {
        PrefetchAhead(source, i);
        PrefetchAhead(destination, i);
        const V dst = Load<V>(destination + i);
        const V src = Load<V>(source + i);
        const V moved = MovedPixels<Mode>(destination + i, source + i, dst, src, weights);
        if constexpr (kMovedKeepsAlpha<Mode>) {
            Store(destination + i, moved);
        } else {
            Store(destination + i, Select(alphaMask, dst, moved));
        }
    }
    return i;
}
#endif

template <class Mode>
struct PlainRow {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        if (count <= 0) return;
        if constexpr (BatchColourMode<Mode>) {
            // Softlight: its colours in batches, blended as Normal (the same c, the same weights).
            ThroughColourChunks<Mode>(destination, source, count,
                                      [&](int32_t first, const Pixel32* colours, int32_t pixels) {
                                          PlainRow<modes::Normal>::Run(destination + first, colours,
                                                                       pixels, table);
                                      });
            return;
        }
        const TableWeights weights{table};
        int32_t done = 0;
#if defined(__SSE2__)
        if (lanes::VectorLoopsActive()) {
            done = PlainRowVector<lanes::Widest, Mode>(destination, source, count, weights);
            if constexpr (lanes::kHasNarrower) {
                done += PlainRowVector<__m128i, Mode>(destination + done, source + done,
                                                      count - done, weights);
            }
        }
#endif
        PlainRowScalar<Mode>(destination + done, source + done, count - done, weights);
    }
};

}  // namespace quillon::inline QUILLON_ISA
