// The merge kernels on vector lanes, written once for every register width (vector_lanes.h):
// two registers of pixels per step. Coverage, merged alpha and the weight's operands take one
// 16-bit lane per pixel, the pixels of the two registers interleaved (word 2k holds pixel k of
// the first, word 2k + 1 pixel k of the second), so a single register serves both; the weight
// itself is one float division per register. The colour then moves in place: B and R as the
// even bytes of each 16-bit lane, G and A as the odd ones, which needs no widening, packing or
// spreading shuffles, and the merged alpha is added on top. Within opacities 0..256 every pixel
// comes out exactly as MergePixel makes it; the reasons are beside the steps.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <algorithm>
#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "merge_avx2.h"
#include "merge_channel_steps.h"
#include "merge_sse2.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::merge_lanes {

using namespace lanes;

// kValue in every 16-bit lane, as a value the compiler cannot see into: it then keeps the
// constant in a register or reads it from the stack, where it otherwise rebuilt it from a
// general register in every step (three instructions each on i686).
template <class V, int kValue>
[[gnu::always_inline]] inline V WordsOf() {
    V words = Splat16<V>(kValue);
    asm("" : "+x"(words));
    return words;
}

// What the colour step of two registers needs: each pixel's gain in alpha (newA - a, in the
// interleaved words) and its weight 0..256, one 32-bit lane per pixel of each register.
template <class V>
struct MergeCoverageLanes {
    V gained;
    V firstWeight, secondWeight;
};

// From the mask bytes and the lower alphas in the interleaved words. Every product and sum stays
// below 2^16 and is taken with the unsigned forms: mask * opacity <= 255 * 256,
// (255 - a) * t + 127 <= 65 407 and t * 255 <= 65 280; the signed compare and min see values
// below 2^15 only. t = mask * opacity / 256 + 1 adds the -1 of "mask > 0": a zero mask byte gets
// coverage 0, so gain 0 and weight 0, which leave the pixel exactly as it was; its newA may be
// 0, so its divisor is newA | 255 = 255 (over the numerator 0). The ratio t * 255 / newA is
// blend_lanes::QuotientLanes32, exact whatever the host's MXCSR: its operands are whole numbers
// below 2^16 and 256, and every quotient is 0 or at least 1/255, so no denormal meets the
// flush-to-zero or denormals-are-zero bits. Within opacities 0..256 the ratio is at most 257
// (the lane tests walk every mask, opacity and alpha), so WeightClampTable[r & 511] is
// min(r, 256): the signed 16-bit min against 256 in the low word and 0 in the high one.
template <class V>
[[gnu::always_inline]] inline MergeCoverageLanes<V> MergeCoverageOfLanes(V maskWords, V alphaWords,
                                                                         V opacityWords) {
    const V white = WordsOf<V, 255>();
    const V covered = GreaterSigned16(maskWords, Zero<V>());
    const V coverage = Sub16(ShiftRight16<8>(MulLow16(maskWords, opacityWords)), covered);
    const V gained =
        ShiftRight16<8>(Add16(MulLow16(Sub16(white, alphaWords), coverage), WordsOf<V, 127>()));
    const V divisor = Or(Add16(alphaWords, gained), AndNot(covered, white));
    const V numerator = MulLow16(coverage, white);
    const V first = blend_lanes::QuotientLanes32(LowWords(numerator), LowWords(divisor));
    const V second =
        blend_lanes::QuotientLanes32(ShiftRight32<16>(numerator), ShiftRight32<16>(divisor));
    const V cap = WordsOf<V, 256>();
    return {gained, MinSigned16(first, cap), MinSigned16(second, cap)};
}

// The A bytes of two registers of pixels in the interleaved words. The second register's are
// taken by a 32-bit shift, not the 16-bit one the colour step makes of the same register: shared,
// that value stayed alive from here to the colour step, which i686 paid for with a spill.
template <class V>
[[gnu::always_inline]] inline V AlphaWordsOf(V first, V second) {
    return WithHighWordsOf(ShiftRight32<24>(first), ShiftRight32<8>(second));
}

// A mode that chooses whole colours makes its choice first (c is then the source itself, taken
// like Normal's); the other modes blend channel by channel in ChannelStep.
template <class Mode, class V>
[[gnu::always_inline]] inline V MergeSourceOf(V below, V above) {
    if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
        return above;
    } else {
        return blend_lanes::BlendLanes<Mode>::Colour(below, above);
    }
}

// Whether d * 256 of B and R, and the moved channel back, are byte shifts rather than products
// with 256. On i686 a register holding 256 through the step is one more than its eight vector
// registers keep, and was reloaded from the stack several times a step; on x86-64 the products
// run beside the step's many shifts, which share fewer execution units, and are faster there.
constexpr bool kByteShifts = sizeof(void*) == 4;

template <class V>
[[gnu::always_inline]] inline V EvenBytesRaised(V pixels) {
    if constexpr (kByteShifts) {
        return ShiftLeft16<8>(pixels);
    } else {
        return MulLow16(pixels, WordsOf<V, 256>());
    }
}
template <class V>
[[gnu::always_inline]] inline V HighBytesLowered(V words) {
    if constexpr (kByteShifts) {
        return ShiftRight16<8>(words);
    } else {
        return MulHighUnsigned16(words, WordsOf<V, 256>());
    }
}

// The weight, in the low word of each 32-bit lane, in both words for B and R. One byte shuffle
// where the unit has it, on x86-64 (at AVX2 Normal ran about 4 % faster, Xor 8 %); on i686 the
// shift and OR ran faster (the shuffle's control is one more constant for its eight registers).
template <class V>
[[gnu::always_inline]] inline V EvenWeightOf(V weight) {
    if constexpr (kByteShifts) {
        return Or(weight, ShiftLeft32<16>(weight));
    } else {
        return LowWordInBoth(weight);
    }
}

// d * 256 + (c - d) * w of one half, from d * 256 and the half's ChannelStep; a step toward zero
// is d - c and is subtracted, which leaves the same number modulo 2^16.
template <class Mode, class Half, class V>
[[gnu::always_inline]] inline V MovedHalf(V raised, V below, V source, V weight, V evenBytes) {
    using Step = ChannelStep<Mode>;
    const V step = MulLow16(Step::template Of<Half>(below, source, evenBytes), weight);
    return Step::kTowardZero ? Sub16(raised, step) : Add16(raised, step);
}

// One register of pixels moved toward c by its weights (0..256 in each 32-bit lane), its A
// bytes still the lower alphas. B and R are the even bytes of the 16-bit lanes, G and A the odd
// ones; each half is finished before the other starts, which keeps i686's eight registers
// enough. MoveToward is (d * 256 + (c - d) * w) >> 8 with a logical shift: that numerator is
// d * (256 - w) + c * w, between 256 * min(c, d) and 256 * max(c, d), so the 16-bit lane sum,
// exact modulo 2^16, is the numerator itself although (c - d) * w alone leaves the lane, and
// its high byte is the moved channel. d * 256 is the lane with its low byte raised for B and R,
// and the lane with B and R cleared for G and A. B and R take the weight in both words; G takes
// it in the low word and A weight 0 in the high one, so A comes out as the lower alpha a.
template <class Mode, class V>
[[gnu::always_inline]] inline V MovedColours(V below, V above, V weight) {
    const V source = MergeSourceOf<Mode>(below, above);
    const V evenBytes = WordsOf<V, 255>();
    const V even = MovedHalf<Mode, EvenHalf>(EvenBytesRaised(below), below, source,
                                             EvenWeightOf(weight), evenBytes);
    const V movedEven = HighBytesLowered(even);
    const V odd =
        MovedHalf<Mode, OddHalf>(AndNot(evenBytes, below), below, source, weight, evenBytes);
    return Or(movedEven, AndNot(evenBytes, odd));
}

// The moved register with alphaGain (the gain, already in the A bytes) added: a + gain = newA
// <= 255 takes no carry.
template <class Mode, class V>
[[gnu::always_inline]] inline V MergeOneRegister(V below, V above, V weight, V alphaGain) {
    return Add32(MovedColours<Mode>(below, above, weight), alphaGain);
}

// A pair of registers' coverage, worked out one step ahead of its colour: the division's
// latency then overlaps the previous pair's colour step instead of holding up its own. The
// steps are forced inline: left to itself the compiler called them from the row loop.
template <class V>
struct PreparedPair {
    bool covered;  // whether any mask byte of the pair is nonzero
    MergeCoverageLanes<V> cover;
};

template <class V>
[[gnu::always_inline]] inline PreparedPair<V> PreparePair(const Pixel32* lower, const uint8_t* mask,
                                                          V opacityWords) {
    const __m128i maskBytes = MaskBytesOfPair(mask, V());
    if (NoneCovered(maskBytes)) return {false, {Zero<V>(), Zero<V>(), Zero<V>()}};
    const V alphaWords = AlphaWordsOf(Load<V>(lower), Load<V>(lower + kPixels<V>));
    return {true, MergeCoverageOfLanes(MaskWordsOfPair(maskBytes, V()), alphaWords, opacityWords)};
}

// The pair's colour from lower and upper into out, or one copy where no mask byte covers it.
// All of the pair's lower pixels are read before out is written, so out may be lower; out never
// overlaps upper, whose second register is read only where it is merged. With
// kFirstStoredAtOnce the first register is stored before the second is merged, so that its
// result holds no register meanwhile: on i686 GCC otherwise stores it last and spills it, and
// the empty asm keeps the order (read earlier, the second upper register was spilled too). Where
// the coverage is carried in registers (x86-64), the compiler keeps its own order.
template <class Mode, bool kFirstStoredAtOnce = false, class V>
[[gnu::always_inline]] inline void FinishPair(const PreparedPair<V>& pair, const Pixel32* lower,
                                              const Pixel32* upper, Pixel32* out) {
    constexpr int kNext = kPixels<V>;
    const V below0 = Load<V>(lower), below1 = Load<V>(lower + kNext);
    if (!pair.covered) {
        Store(out, below0);
        Store(out + kNext, below1);
        return;
    }
    if constexpr (kFirstStoredAtOnce) {
        // Each gain made where it is added: made first, it held a register through the colour
        // step, which i686 spilled.
        const V moved0 = MovedColours<Mode>(below0, Load<V>(upper), pair.cover.firstWeight);
        Store(out, Add32(moved0, ShiftLeft32<24>(pair.cover.gained)));
        asm volatile("" ::: "memory");
        const V moved1 =
            MovedColours<Mode>(below1, Load<V>(upper + kNext), pair.cover.secondWeight);
        Store(out + kNext, Add32(moved1, ShiftLeft32<24>(ShiftRight32<16>(pair.cover.gained))));
        return;
    }
    const V gain0 = ShiftLeft32<24>(pair.cover.gained);
    const V gain1 = ShiftLeft32<24>(ShiftRight32<16>(pair.cover.gained));
    const V merged0 = MergeOneRegister<Mode>(below0, Load<V>(upper), pair.cover.firstWeight, gain0);
    const V merged1 =
        MergeOneRegister<Mode>(below1, Load<V>(upper + kNext), pair.cover.secondWeight, gain1);
    Store(out, merged0);
    Store(out + kNext, merged1);
}

// How the row loop overlaps a pair's division with colour work. With the 16 vector registers
// of x86-64 each pair's coverage is carried from one step to the next in registers. With the 8
// of i686 a carried coverage was spilled on every step, and a pair worked out whole left its
// division's latency in the way of its colour; there the coverage of a run of pairs is worked
// out first into a small buffer on the stack, then their colours, so that neither loop runs
// short of registers and the run's divisions overlap one another.
constexpr bool kCoverageInRuns = sizeof(void*) == 4;
constexpr int32_t kPairsPerRun = 16;

// Merges whole pairs of registers from pixel `first` on, a run of pairs' coverage before their
// colours, and returns the pixel after the last it did. A pair's lower pixels are read before
// its own output is written and after only earlier pairs' outputs are, so the lower row may be
// the output.
template <class Mode, class V>
int32_t MergeRunsLoop(const Pixel32* lower, const Pixel32* upper, int32_t count,
                      const uint8_t* mask, Pixel32* out, int32_t opacity, int32_t first) {
    constexpr int32_t kStep = 2 * kPixels<V>;
    const V opacityWords = Splat16<V>(opacity);
    PreparedPair<V> run[kPairsPerRun];
    int32_t i = first;
    while (i + kStep <= count) {
        const int32_t pairs = std::min<int32_t>(kPairsPerRun, (count - i) / kStep);
        for (int32_t p = 0; p < pairs; ++p) {
            const int32_t at = i + p * kStep;
            run[p] = PreparePair(lower + at, mask + at, opacityWords);
        }
        for (int32_t p = 0; p < pairs; ++p, i += kStep) {
            PrefetchAhead(lower, i);  // as in MergePairLoop
            PrefetchAhead(upper, i);
            FinishPair<Mode, true>(run[p], lower + i, upper + i, out + i);
        }
    }
    return i;
}

// Merges whole pairs of registers from pixel `first` on and returns the pixel after the last it
// did. Carried ahead, a pair's coverage is prepared in the step before its colour; the next
// pair's lower pixels are then read before this pair's are written, so the lower row may still
// be the output.
template <class Mode, class V>
int32_t MergePairLoop(const Pixel32* lower, const Pixel32* upper, int32_t count,
                      const uint8_t* mask, Pixel32* out, int32_t opacity, int32_t first) {
    if constexpr (kCoverageInRuns) {
        return MergeRunsLoop<Mode, V>(lower, upper, count, mask, out, opacity, first);
    }
    constexpr int32_t kStep = 2 * kPixels<V>;
    const V opacityWords = Splat16<V>(opacity);
    int32_t i = first;
    if (i + kStep > count) return i;
    PreparedPair<V> pending = PreparePair(lower + i, mask + i, opacityWords);
    for (;; i += kStep) {
        // The output is only written, and may be the lower row; the mask is a quarter of the
        // bytes.
        PrefetchAhead(lower, i);
        PrefetchAhead(upper, i);
        const int32_t next = i + kStep;
        if (next + kStep > count) {
            FinishPair<Mode>(pending, lower + i, upper + i, out + i);
            return next;
        }
        const PreparedPair<V> upcoming = PreparePair(lower + next, mask + next, opacityWords);
        FinishPair<Mode>(pending, lower + i, upper + i, out + i);
        pending = upcoming;
    }
}

// The pixels the vector loops merge, from the first on: pairs of the widest registers, then
// one pair of the narrower ones where the widest leave enough.
template <class Mode>
int32_t MergeLanes(const Pixel32* lower, const Pixel32* upper, int32_t count, const uint8_t* mask,
                   Pixel32* out, int32_t opacity) {
    const int32_t done = MergePairLoop<Mode, Widest>(lower, upper, count, mask, out, opacity, 0);
    if constexpr (kHasNarrower) {
        return MergePairLoop<Mode, __m128i>(lower, upper, count, mask, out, opacity, done);
    }
    return done;
}

}  // namespace quillon::inline QUILLON_ISA::merge_lanes

#endif
