// The shared pair step on vector lanes: four pairs (eight pixels) per AVX2 register, two pairs
// per SSE2 register, or one pair through the 8-byte loads and stores. Each pixel keeps the
// formula of a pair position, so doing several pairs at once changes nothing.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "colour_batch.h"
#include "dividing_planes.h"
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
inline V PairMixDifference(V base, V difference, V w) {
    using namespace lanes;
    return ShiftRight16<8>(Add16(base, MulLow16(difference, w)));
}
template <class V>
inline V PairMixLanes(V d, V base, V c, V w) {
    return PairMixDifference(base, lanes::Sub16(c, d), w);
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

// c of the pixels from the shared formula: a mode without lane formulas takes the batch form
// (tables, HLS lanes), whose bytes are those of PairColour.
template <class Mode, int kPixels>
inline void PairColours(const Pixel32* destination, const Pixel32* source, Pixel32* blended) {
    if constexpr (PairLaneMode<Mode>) {
        for (int i = 0; i < kPixels; ++i) blended[i] = PairColour<Mode>(destination[i], source[i]);
    } else {
        BlendedColours<Mode>(destination, source, blended, kPixels);
    }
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

// The modes whose c is a formula of each channel's two lanes alone.
template <class Mode>
concept ChannelColourMode = PairLaneMode<Mode> || blend_lanes::ChannelLaneForm<Mode>;

// c of a half's channels (16-bit lanes of 0..255): the mode's own lane formula, or the shared one.
template <class Mode, class V>
requires ChannelColourMode<Mode>
inline V ChannelColourLanes(V d, V s) {
    if constexpr (PairLaneMode<Mode>) {
        return Mode::Lanes(d, s);
    } else {
        return blend_lanes::BlendLanes<Mode>::Channels(d, s);
    }
}

// c - d of a half's channels: the mode's own difference form where it saves a step, else c
// less d.
template <class Mode, class V>
requires ChannelColourMode<Mode>
inline V ChannelDifferenceLanes(V d, V s) {
    if constexpr (requires { Mode::DifferenceLanes(d, s); }) {
        return Mode::DifferenceLanes(d, s);
    } else {
        return lanes::Sub16(ChannelColourLanes<Mode>(d, s), d);
    }
}

// c of the pixels as 16-bit lanes: the mode's lane formula, the shared lane form of its
// channels or of its whole pixels, or else its batch colours, whose bytes are the integers the
// scalar step uses. (The SSE and brush rows hand the batch modes to ThroughColourChunks, so the
// last way serves only a caller that takes a register of pixels at a time.)
template <class Mode, int kPixels, class V>
inline lanes::Halves<V> PairColourLanes(const Pixel32* destination, const Pixel32* source, V dst,
                                        V src) {
    using lanes::WidenHigh, lanes::WidenLow;
    if constexpr (ChannelColourMode<Mode>) {
        return {ChannelColourLanes<Mode>(WidenLow(dst), WidenLow(src)),
                ChannelColourLanes<Mode>(WidenHigh(dst), WidenHigh(src))};
    } else if constexpr (blend_lanes::PixelLaneForm<Mode>) {
        const V c = blend_lanes::BlendLanes<Mode>::Colour(dst, src);
        return {WidenLow(c), WidenHigh(c)};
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

// The weights of a group still as one 32-bit word per pixel (their low 16 bits count), spread
// over the colour lanes of a half only when that half is mixed.
template <class V>
struct ColourLaneWords {
    V words;
};

template <bool kHigh, class V>
inline V HalfOf(const lanes::Halves<V>& weights) {
    return kHigh ? weights.high : weights.low;
}
template <bool kHigh, class V>
inline V HalfOf(const ColourLaneWords<V>& weights) {
    return SpreadHalf<kHigh, true>(weights.words);
}

// The weights of four pixels as TableHalfWordsByPair4 lays them out: each widened half's
// colour lanes come from two word shuffles, one per 64-bit half, picking the pixel's entry
// three times and a zero lane for the alpha. No copies and no zero register, where the
// interleaves need both on two-operand code.
struct ColourLanePairedHalfWords {
    __m128i halfWords;
};

template <bool kHigh>
inline __m128i HalfOf(const ColourLanePairedHalfWords& weights) {
    constexpr int kLow = kHigh ? _MM_SHUFFLE(2, 1, 1, 1) : _MM_SHUFFLE(2, 0, 0, 0);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights.halfWords, kLow), kLow);
}

// Each pixel's weight in both 16-bit words of its 32-bit lane, for the modes that mix channel
// planes (dividing_planes.h).
template <class V>
inline V PixelWeights(const ColourLaneWords<V>& weights) {
    return LowWordsDoubled(weights.words);
}
// Weights already spread over the colour lanes of the widened halves, one per pixel: the B lane's
// two of each half make one 32-bit lane apiece, by one shuffle of 32-bit lanes.
template <class V>
inline V PixelWeights(const lanes::Halves<V>& weights) {
    constexpr int kBlueLanes = _MM_SHUFFLE(2, 0, 2, 0);
    if constexpr (sizeof(V) == sizeof(__m128i)) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(weights.low),
                                               _mm_castsi128_ps(weights.high), kBlueLanes));
    } else {
        return _mm256_castps_si256(_mm256_shuffle_ps(
            _mm256_castsi256_ps(weights.low), _mm256_castsi256_ps(weights.high), kBlueLanes));
    }
}
// The paired half-words [w0 w2 0 0 | w1 w3 0 0] doubled in each 64-bit half, then the middle
// two 32-bit lanes swapped.
inline __m128i PixelWeights(const ColourLanePairedHalfWords& weights) {
    constexpr int kDoubled = _MM_SHUFFLE(1, 1, 0, 0);
    const __m128i doubled =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(weights.halfWords, kDoubled), kDoubled);
    return _mm_shuffle_epi32(doubled, _MM_SHUFFLE(3, 1, 2, 0));
}

// One widened half of the pair step: the destination's half of dst mixed toward c.
template <bool kHigh, class V>
inline V PairMixHalf(V dst, V c, V weights) {
    if constexpr (kHigh) {
        return PairMixLanes(lanes::WidenHigh(dst), MixBaseHigh(dst), c, weights);
    } else {
        return PairMixLanes(lanes::WidenLow(dst), MixBaseLow(dst), c, weights);
    }
}

// The same mix as a step added to the destination's bytes. With Y = ((c - d) * w + 128) mod
// 2^16, the lane sum (d * 256 + 128 + (c - d) * w) mod 2^16 is (d * 256 + Y) mod 2^16, whose
// upper byte is d + (Y >> 8) modulo 256, for any weight. So each half gives Y >> 8 (0..255,
// which packs without saturating) and one byte add per register finishes both: no base is
// built per half, and no register holds the bytes it is built from.
template <int kRounding = 128, class V>
inline V PairMixStep(V difference, V w) {
    using namespace lanes;
    return ShiftRight16<8>(Add16(MulLow16(difference, w), Splat16<V>(kRounding)));
}
// Whether the pair step mixes by added steps: on i686 (eight vector registers) and at the SSE2
// level (two-operand code, where every base built costs a register copy) the loop gets shorter
// and stays out of memory (measured); x86-64 AVX2 builds each base in one instruction.
#if defined(__i386__) || !defined(__AVX2__)
constexpr bool kAddedPairMixSteps = true;
#else
constexpr bool kAddedPairMixSteps = false;
#endif

// The destination's bytes with both halves' steps added.
template <class V>
inline V AddPairMixSteps(V dst, V low, V high) {
    return lanes::AddBytes(lanes::Narrow(low, high), dst);
}

// Deepen and Lighten take the source's or the destination's whole colour by their sums of B, G
// and R. On a widened half the choice is a mask over each pixel's four lanes and c - d is the
// source's difference to the destination under it, so no colour is built. The differences
// (-255..255) sum exactly in 32-bit lanes: B + G and R by one multiply-add, then each pixel's
// two words added into both. Their sign is the choice; a tie keeps the destination.
template <class Mode>
constexpr int kColourSumChoice = 0;  // 1: the source when its sum is greater, -1: when smaller
template <>
constexpr int kColourSumChoice<modes::Deepen> = 1;
template <>
constexpr int kColourSumChoice<modes::Lighten> = -1;

// 1 in the B, G and R lanes of each pixel, 0 in its alpha lane.
template <class V>
inline V ColourLaneOnes() {
    if constexpr (sizeof(V) == sizeof(__m128i)) {
        return _mm_set1_epi64x(0x0000'0001'0001'0001LL);
    } else {
        return _mm256_set1_epi64x(0x0000'0001'0001'0001LL);
    }
}

// The sum of each pixel's colour lanes, in both of its 32-bit lanes.
inline __m128i ColourLaneSums(__m128i words) {
    const __m128i pairs = _mm_madd_epi16(words, ColourLaneOnes<__m128i>());
    return _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0xB1));
}
#if defined(__AVX2__)
inline __m256i ColourLaneSums(__m256i words) {
    const __m256i pairs = _mm256_madd_epi16(words, ColourLaneOnes<__m256i>());
    return _mm256_add_epi32(pairs, _mm256_shuffle_epi32(pairs, 0xB1));
}
#endif

// s - d of one widened half (kHigh) of the pixels' bytes. With byte multiply-adds, s and d
// interleaved into each 16-bit lane give s * 1 + d * -1 (-255..255, never saturating) in one
// operation, with no zero to widen against and no subtraction; with SSE2 alone, both halves
// widened and subtracted.
template <bool kHigh, class V>
[[gnu::always_inline]] inline V WidenedDifference(V dst, V src) {
    using namespace lanes;
#if defined(__AVX2__)
    const V pairs = kHigh ? InterleaveHigh8(src, dst) : InterleaveLow8(src, dst);
    return MulAddBytes(pairs, blend_lanes::Constant16<-255, V>());
#else
    return kHigh ? Sub16(WidenHigh(src), WidenHigh(dst)) : Sub16(WidenLow(src), WidenLow(dst));
#endif
}

// All ones in the 32-bit lanes that are negative. On i686 the sign bit spread by a shift takes
// no register for a zero, which the Lighten loop at AVX2 spilled a weight for; natively the
// compare is faster (3 % at the SSE2 level).
template <class V>
[[gnu::always_inline]] inline V NegativeLanes32(V lanes32) {
#if defined(__i386__)
    return lanes::ShiftRightArithmetic32<31>(lanes32);
#else
    return lanes::GreaterSigned32(lanes::Zero<V>(), lanes32);
#endif
}

// c - d of one widened half (kHigh) of the pixels' bytes for a mode that chooses by colour sums.
template <class Mode, bool kHigh, class V>
inline V ChosenDifference(V dst, V src) {
    using namespace lanes;
    const V difference = WidenedDifference<kHigh>(dst, src);
    const V sums = ColourLaneSums(difference);
    const V takeSource =
        kColourSumChoice<Mode> > 0 ? GreaterSigned32(sums, Zero<V>()) : NegativeLanes32(sums);
    return And(takeSource, difference);
}

// One widened half of the pair step for a mode that chooses by colour sums.
template <class Mode, bool kHigh, class V>
inline V ChosenMixHalf(V dst, V src, V weights) {
    const V base = kHigh ? MixBaseHigh(dst) : MixBaseLow(dst);
    return PairMixDifference(base, ChosenDifference<Mode, kHigh>(dst, src), weights);
}

// The modes whose c is never below d give c - d on the pixels' bytes (0..255 each), and those
// whose c is never above d give d - c: one or two operations on the whole register, then only
// the difference is widened, where the lane forms widen both pixels and take c and c - d half by
// half. The steps are added to (subtracted from) the destination's bytes at every level, which
// needs neither d widened nor a base.
template <class Mode, class V>
concept RisingByteMode = requires(V v) {
    Mode::RisingBytes(v, v);
};
template <class Mode, class V>
concept FallingByteMode = requires(V v) {
    Mode::FallingBytes(v, v);
};

// The falling step is the same mix for any weight. With e = d - c and P = e * w mod 2^16, the
// added step's Y = (128 - P) mod 2^16 and Z = (P + 127) mod 2^16 sum to 255 modulo 2^16: either
// both are below 256 (both steps 0) or Y = 65,791 - Z, whose upper byte is 256 - (Z >> 8). So
// Z >> 8 taken from d's bytes gives what Y >> 8 added gives.
template <bool kFalling, class V, class Weights>
inline V BytePairStep(V dst, V difference, const Weights& weights) {
    constexpr int kRounding = kFalling ? 127 : 128;
    const V low = PairMixStep<kRounding>(lanes::WidenLow(difference), HalfOf<false>(weights));
    const V high = PairMixStep<kRounding>(lanes::WidenHigh(difference), HalfOf<true>(weights));
    const V steps = lanes::Narrow(low, high);
    return kFalling ? lanes::SubBytes(dst, steps) : lanes::AddBytes(dst, steps);
}

// Whether the two halves' differences overlap on i686 too. A mode says so (kOverlappedHalves)
// when eight registers hold both halves of its long chain of multiplies. Overlay and Hardlight
// overlap at the SSE2 level when their weights are read as each half mixes (weights that say
// kReadWhenMixed), about 4 and 2 % faster; with a register of weights held over the group they
// spill (7 to 9 % slower), as they do at AVX2.
template <class Mode>
constexpr bool kOverlapsWhenWeightsAreRead = false;
#if !defined(__AVX2__)
template <>
constexpr bool kOverlapsWhenWeightsAreRead<modes::Overlay> = true;
template <>
constexpr bool kOverlapsWhenWeightsAreRead<modes::Hardlight> = true;
#endif
template <class Mode>
concept SaysOverlappedHalves = requires {
    requires Mode::kOverlappedHalves;
};
template <class Weights>
concept ReadWhenMixed = requires {
    requires Weights::kReadWhenMixed;
};
template <class Mode, class Weights>
constexpr bool kHalvesOverlap = SaysOverlappedHalves<Mode> ||
                                (ReadWhenMixed<Weights> && kOverlapsWhenWeightsAreRead<Mode>);

// The pair step on the kPixels pixels loaded in dst and src, with weights for their colour lanes
// only (Halves, or ColourLaneWords); the result bytes, to be stored.
template <class Mode, int kPixels, class V, class Weights>
inline V PairStepBytes(const Pixel32* destination, const Pixel32* source, V dst, V src,
                       const Weights& weights) {
    using lanes::WidenHigh, lanes::WidenLow;
    if constexpr (RisingByteMode<Mode, V>) {
        return BytePairStep<false>(dst, Mode::RisingBytes(dst, src), weights);
    } else if constexpr (FallingByteMode<Mode, V>) {
        return BytePairStep<true>(dst, Mode::FallingBytes(dst, src), weights);
    }
    if constexpr (dividing_planes::DividingPlaneMode<Mode> && requires { PixelWeights(weights); }) {
        return dividing_planes::PairStepBytes<Mode>(dst, src, PixelWeights(weights));
    }
    if constexpr (kColourSumChoice<Mode> != 0) {
        if constexpr (kAddedPairMixSteps) {
            const V low =
                PairMixStep(ChosenDifference<Mode, false>(dst, src), HalfOf<false>(weights));
            const V high =
                PairMixStep(ChosenDifference<Mode, true>(dst, src), HalfOf<true>(weights));
            return AddPairMixSteps(dst, low, high);
        }
        const V low = ChosenMixHalf<Mode, false>(dst, src, HalfOf<false>(weights));
        return lanes::Narrow(low, ChosenMixHalf<Mode, true>(dst, src, HalfOf<true>(weights)));
    }
#if defined(__i386__)
    // With eight vector registers, one half finished before the other starts keeps the
    // compiler from spilling and reloading (measured); on x86-64 it would only lengthen the
    // schedule, most of all for the modes that divide.
    if constexpr (ChannelColourMode<Mode> && !kHalvesOverlap<Mode, Weights>) {
        const V low = PairMixStep(ChannelDifferenceLanes<Mode>(WidenLow(dst), WidenLow(src)),
                                  HalfOf<false>(weights));
        const V high = PairMixStep(ChannelDifferenceLanes<Mode>(WidenHigh(dst), WidenHigh(src)),
                                   HalfOf<true>(weights));
        return AddPairMixSteps(dst, low, high);
    } else if constexpr (blend_lanes::PixelLaneForm<Mode>) {
        const V c = blend_lanes::BlendLanes<Mode>::Colour(dst, src);
        const V low = PairMixStep(lanes::Sub16(WidenLow(c), WidenLow(dst)), HalfOf<false>(weights));
        const V high =
            PairMixStep(lanes::Sub16(WidenHigh(c), WidenHigh(dst)), HalfOf<true>(weights));
        return AddPairMixSteps(dst, low, high);
    }
#endif
    if constexpr (kAddedPairMixSteps && ChannelColourMode<Mode>) {
        // Both halves' differences before either step, as for c below: with sixteen registers
        // the two halves' formulas overlap.
        const V dLow = WidenLow(dst), dHigh = WidenHigh(dst);
        const V differenceLow = ChannelDifferenceLanes<Mode>(dLow, WidenLow(src));
        const V differenceHigh = ChannelDifferenceLanes<Mode>(dHigh, WidenHigh(src));
        return AddPairMixSteps(dst, PairMixStep(differenceLow, HalfOf<false>(weights)),
                               PairMixStep(differenceHigh, HalfOf<true>(weights)));
    }
    const lanes::Halves<V> c = PairColourLanes<Mode, kPixels>(destination, source, dst, src);
    if constexpr (kAddedPairMixSteps) {
        const V low = PairMixStep(lanes::Sub16(c.low, WidenLow(dst)), HalfOf<false>(weights));
        const V high = PairMixStep(lanes::Sub16(c.high, WidenHigh(dst)), HalfOf<true>(weights));
        return AddPairMixSteps(dst, low, high);
    }
    const V low = PairMixHalf<false>(dst, c.low, HalfOf<false>(weights));
    return lanes::Narrow(low, PairMixHalf<true>(dst, c.high, HalfOf<true>(weights)));
}

// Walks the paired pixels of a row kWidest pixels at a time (4 or 8), then in the narrower
// groups that are left, calling step.template operator()<kPixels>(first pixel) for each group;
// returns how many pixels it covered (an even number). Forced inline: out of line (the compiler's
// choice for a mode that several rows instantiate) the loop reloads the step's captured pointers
// after every store, as a vector store may alias them.
template <int kWidest, class Step>
[[gnu::always_inline]] inline int32_t ForEachPairGroup(int32_t count, Step&& step) {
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
