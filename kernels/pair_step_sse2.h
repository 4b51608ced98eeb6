// The shared pair step on vector lanes: four pairs (eight pixels) per AVX2 register, two pairs
// per SSE2 register, or one pair through the 8-byte loads and stores. Each pixel keeps the
// formula of a pair position, so doing several pairs at once changes nothing.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "pair_step.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::sse2 {

// d * 256 + 128 in each 16-bit lane, from the destination's bytes: 0x80 interleaved below each
// byte d.
template <class V>
inline V MixBaseLow(V bytes) {
    return lanes::InterleaveLow8(lanes::Splat8<V>(0x80), bytes);
}
template <class V>
inline V MixBaseHigh(V bytes) {
    return lanes::InterleaveHigh8(lanes::Splat8<V>(0x80), bytes);
}

// (c * w + d * (256 - w) + 128) >> 8 in each lane, computed as (base + (c - d) * w) >> 8 with
// base = d * 256 + 128 and one multiply. With c, d in 0..255 and w in 0..256 that sum lies in
// 0..65,408, so although (c - d) * w alone leaves the 16-bit lane, the lane sum, exact modulo
// 2^16, is the sum itself and the logical shift is the division. A zero weight gives d back,
// which keeps the alpha lanes.
template <class V>
inline V PairMixLanes(V d, V base, V c, V w) {
    using namespace lanes;
    return ShiftRight16<8>(Add16(base, MulLow16(Sub16(c, d), w)));
}

// kPixels (2 or 4) 32-bit words, pixels or mask values.
template <int kPixels, class Word>
inline __m128i LoadWords(const Word* words) {
    static_assert((kPixels == 2 || kPixels == 4) && sizeof(Word) == 4);
    const auto* pixels = reinterpret_cast<const uint32_t*>(words);
    if constexpr (kPixels == 4) {
        return Load4(pixels);
    } else {
        return Load2(pixels);
    }
}

template <int kPixels>
inline void StorePixels(Pixel32* pixels, __m128i value) {
    if constexpr (kPixels == 4) {
        Store4(pixels, value);
    } else {
        Store2(pixels, value);
    }
}
#if defined(__AVX2__)
template <int kPixels>
inline void StorePixels(Pixel32* pixels, __m256i value) {
    static_assert(kPixels == 8);
    lanes::Store(pixels, value);
}
#endif

// c of the pixels from the shared scalar formula.
template <class Mode, int kPixels>
inline void PairColours(const Pixel32* destination, const Pixel32* source, Pixel32* blended) {
    for (int i = 0; i < kPixels; ++i) blended[i] = PairColour<Mode>(destination[i], source[i]);
}

// The HLS conversions are long and branchy: inlined into the vector loop they ran at about half
// the speed of the scalar loop (measured), out of line they keep their pace.
template <class Mode>
constexpr bool kColourOutOfLine = false;
template <bool kHue, bool kLightness, bool kSaturation>
constexpr bool kColourOutOfLine<modes::HlsMix<kHue, kLightness, kSaturation>> = true;

template <class Mode, int kPixels>
[[gnu::noinline]] void PairColoursOutOfLine(const Pixel32* destination, const Pixel32* source,
                                            Pixel32* blended) {
    PairColours<Mode, kPixels>(destination, source, blended);
}

// c of the pixels as 16-bit lanes: the mode's lane formula, or the shared scalar formula per
// pixel, whose bytes are the integers the scalar step uses.
template <class Mode, int kPixels, class V>
inline lanes::Halves<V> PairColourLanes(const Pixel32* destination, const Pixel32* source, V dst,
                                        V src) {
    using lanes::WidenHigh, lanes::WidenLow;
    if constexpr (PairLaneMode<Mode>) {
        return {Mode::Lanes(WidenLow(dst), WidenLow(src)),
                Mode::Lanes(WidenHigh(dst), WidenHigh(src))};
    } else {
        alignas(sizeof(V)) Pixel32 blended[lanes::kPixels<V>] = {};
        if constexpr (kColourOutOfLine<Mode>) {
            PairColoursOutOfLine<Mode, kPixels>(destination, source, blended);
        } else {
            PairColours<Mode, kPixels>(destination, source, blended);
        }
        const V c = lanes::Load<V>(blended);
        return {WidenLow(c), WidenHigh(c)};
    }
}

// The pair step on the kPixels pixels loaded in dst and src, with weights in their colour lanes
// only; the result bytes, to be stored.
template <class Mode, int kPixels, class V>
inline V PairStepBytes(const Pixel32* destination, const Pixel32* source, V dst, V src,
                       const lanes::Halves<V>& weights) {
    using lanes::WidenHigh, lanes::WidenLow;
    const lanes::Halves<V> c = PairColourLanes<Mode, kPixels>(destination, source, dst, src);
    const V low = PairMixLanes(WidenLow(dst), MixBaseLow(dst), c.low, weights.low);
    const V high = PairMixLanes(WidenHigh(dst), MixBaseHigh(dst), c.high, weights.high);
    return lanes::Narrow(low, high);
}

// Walks the paired pixels of a row kWidest pixels at a time (4 or 8), then in the narrower
// groups that are left, calling step.template operator()<kPixels>(first pixel) for each group;
// returns how many pixels it covered (an even number).
template <int kWidest, class Step>
inline int32_t ForEachPairGroup(int32_t count, Step&& step) {
    static_assert(kWidest == 4 || kWidest == 8);
    const int32_t paired = PairedPixels(count);
    int32_t i = 0;
    for (; i + kWidest <= paired; i += kWidest) step.template operator()<kWidest>(i);
    if constexpr (kWidest == 8) {
        if (i + 4 <= paired) {
            step.template operator()<4>(i);
            i += 4;
        }
    }
    if (i < paired) {
        step.template operator()<2>(i);
        i += 2;
    }
    return i;
}

}  // namespace quillon::inline QUILLON_ISA::sse2

#endif
