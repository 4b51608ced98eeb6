// The MMX family's direct kernels on vector lanes, a register of pixels per step (four on SSE2,
// eight on AVX2): the same 16-bit lane arithmetic as the scalar definition (the low 16 bits of
// each product, sums that wrap, a logical shift), so each lane gives exactly the scalar result
// for any weight.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>
#include <type_traits>

#include "blend_arithmetic.h"
#include "mmx_lane_modes.h"
#include "row_weight_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

// The rounding bias of each lane: (colour, colour, colour, alpha) for every pixel.
template <class V, class Mode>
inline V MmxBiasLanes() {
    const int colour = mmx::LaneBias(Mode::kBias, kBlue);
    const int alpha = mmx::LaneBias(Mode::kBias, kAlpha);
    return lanes::InterleaveLow32(lanes::Splat32<V>(colour | colour << 16),
                                  lanes::Splat32<V>(colour | alpha << 16));
}

// The same bias as bytes, one per lane of a pixel.
template <class V, class Mode>
inline V MmxBiasBytes() {
    const int colour = mmx::LaneBias(Mode::kBias, kBlue);
    const int alpha = mmx::LaneBias(Mode::kBias, kAlpha);
    return lanes::Splat32<V>(colour | colour << 8 | colour << 16 | alpha << 24);
}

// d * (256 - w) + m * w + bias taken modulo 2^16, as the definition takes each term and the
// sum, is d * 256 + X modulo 2^16 with X = ((m - d) * w + bias) modulo 2^16: the two are the
// same integer sum, and the lane keeps it modulo 2^16 whatever the weight. Its high byte is
// d + (X >> 8) modulo 256, so each lane gives its step X >> 8 (0..255, packed exactly) and the
// steps are added to the destination's bytes: no d * 256 + bias per half, one multiply fewer
// than the definition's two. The weights come from w(), which a loop may make after m: made
// earlier, they take a register through the mode's arithmetic, of which i686 has too few.
template <class Mode, class V, class Weights>
[[gnu::always_inline]] inline V MmxMixSum(V d, V s, Weights&& w, V bias, V mixBias) {
    using namespace lanes;
    const V m = Mode::Lanes(d, s, bias);
    return Add16(MulLow16(Sub16(m, d), w()), mixBias);
}
template <class Mode, class V, class Weights>
[[gnu::always_inline]] inline V MmxMixStep(V d, V s, Weights&& w, V bias, V mixBias) {
    return lanes::ShiftRight16<8>(MmxMixSum<Mode>(d, s, w, bias, mixBias));
}

// Where a loop fetches its weights ahead and its mix adds a bias (x86-64 at AVX2), each half's
// sum starts from d * 256 + bias instead, the bias bytes interleaved below the destination's, and
// its high byte is the result: there the added steps ran Normal, Multi and Subtract 2 % slower,
// where they ran the modes with no bias 0 to 4 % faster. (On i686 such a mix never fetches ahead.)
template <int kAhead, class Mode>
constexpr bool kMmxMixOntoBase = kAhead > 0 && Mode::kBias != mmx::Bias::kNone;

// A mode whose m is 255 minus another mode's m on the complemented lanes, with the same bias
// inside: m' = 255 - m, D' = 255 - D. Then the whole mix complements too, for every weight:
// with X = (D * 256 + (m - D) * w + b) mod 2^16, the complemented mix
// (D' * 256 + (m' - D') * w + (255 - b)) mod 2^16 is 65535 - X (the two sums add up to
// 65535 modulo 2^16), and (65535 - X) >> 8 is 255 - (X >> 8). So the loop complements the bytes
// in and out and runs the other mode with the mix bias 255 - b, which is the bytes' complement
// too.
template <class Mode>
concept MmxComplementedMix = requires {
    typename Mode::ComplementOf;
};

template <class Mode>
struct MmxLaneModeOf {
    using Type = Mode;
};
template <MmxComplementedMix Mode>
struct MmxLaneModeOf<Mode> {
    using Type = typename Mode::ComplementOf;
};

// The final mix's bias of each lane: the complement's, 255 - b, for a complemented mix.
template <class V, class Mode>
inline V MmxMixBiasLanes() {
    const V bias = MmxBiasLanes<V, Mode>();
    if constexpr (MmxComplementedMix<Mode>) {
        return lanes::Xor(bias, lanes::Splat16<V>(0x00FF));
    } else {
        return bias;
    }
}

// The bytes as the lane mode sees them: complemented for a complemented mix.
template <class Mode, class V>
[[gnu::always_inline]] inline V MmxLaneBytes(V bytes) {
    if constexpr (MmxComplementedMix<Mode>) {
        return lanes::Xor(bytes, lanes::Splat32<V>(-1));
    } else {
        return bytes;
    }
}

// The weights of a register as its blend takes them: spread over the lanes of both widened
// halves, read half by half.
template <class V>
struct SpreadHalves {
    lanes::Halves<V> halves;
    V Low() const { return halves.low; }
    V High() const { return halves.high; }
};

#if defined(__i386__) && defined(__AVX2__)
// On i686 at AVX2: each pixel's weight twice in its 32-bit lane, pixels in place, and spread to a
// half only where that half is mixed. A register's weights then take one vector register, not
// two, so the table's can be fetched two registers ahead as on x86-64, and neither half's spread
// weights are held through the mode's arithmetic (they spilled). Measured under Wine against
// spreading both halves at the fetch: Normal and Subtract +14 %, Brighten +10 %, And +7 %, Add
// and Screen +4 to 5 %.
struct DoubledWeights {
    __m256i doubled;
    __m256i Low() const { return lanes::InterleaveLow32(doubled, doubled); }
    __m256i High() const { return lanes::InterleaveHigh32(doubled, doubled); }
};

[[gnu::always_inline]] inline DoubledWeights FetchWeights(TableWeights weights,
                                                          const Pixel32* source, __m256i) {
    const __m256i halfWords =
        _mm256_inserti128_si256(_mm256_castsi128_si256(TableHalfWords4(weights, source)),
                                TableHalfWords4(weights, source + 4), 1);
    return {lanes::InterleaveLow16(halfWords, halfWords)};
}

// The high half's weights are spread only once the low half is mixed.
[[gnu::always_inline]] inline void AfterLowHalf(DoubledWeights& w, __m256i low) {
    asm("" : "+x"(w.doubled) : "x"(low));
}

// Fetched two registers ahead, two registers of weights are held through the blends between;
// a mode whose mix adds a bias holds that bias in a register too, and its loop runs faster with
// each register's weights fetched where it is blended (measured under Wine against two ahead:
// Overlay +10 %, Screen +4 %, Multi, Add and Subtract +1 to 2 %, Normal within 1 %; the modes
// with no bias lose 2 % so, and keep fetching ahead).
template <class V, class Weights, class Mode>
constexpr int kMmxWeightsAhead =
    sizeof(V) == sizeof(__m256i) && std::is_same_v<Weights, TableWeights> &&
            (Mode::kBias == mmx::Bias::kNone)
        ? 2
        : 0;
#else
template <class V, class Weights, class Mode>
constexpr int kMmxWeightsAhead = kWeightRegistersAhead<V, Weights>;
#endif

template <class V, class Weights>
[[gnu::always_inline]] inline SpreadHalves<V> FetchWeights(Weights weights, const Pixel32* source,
                                                           V) {
    return {SpreadPixelWeights(weights, source, V{})};
}

template <class V>
[[gnu::always_inline]] inline void AfterLowHalf(SpreadHalves<V>&, V) {}

#if defined(__i386__)
// A register's lanes split by byte, not by pixel: each 16-bit word of the pixels holds B | G << 8
// or R | A << 8, so its low bytes (B, R) and high bytes (G, A) are each one 16-bit lane per
// channel, in place, with the pixel's doubled weight already over both of its words. Each lane
// computes exactly what the widened lanes compute; only the lanes' order differs, and the bias
// differs by lane (even: B, R; odd: G, A). Masks and shifts take the place of the widening and
// weight interleaves and the pack: a few more instructions, but no zero register and no weights
// spread in registers. Only a complemented mix gains, its complement holding a register of its
// own. Measured under Wine against the widened lanes: Screen +8 % at AVX2 and +12 to 15 % at
// SSE2, while at AVX2 Multi, Add, Subtract, Brighten and Darken lose 10 to 13 % in this form and
// the others 1 to 6 %. (With the mix not complemented, its base made from the bytes as they are
// and the complement folded into the masks, Screen was 5 % slower than this.) Both forms now add
// their steps to the destination's bytes; Screen is still 5 % faster split at AVX2, 6 % at SSE2.
template <class Mode>
constexpr bool kMmxSplitBytes = MmxComplementedMix<Mode>;

// The table's weights of four pixels, each twice in its 32-bit lane, for the split lanes at the
// SSE2 level (the AVX2 level fetches DoubledWeights for every mode).
struct SplitWeights128 {
    __m128i doubled;
};

[[gnu::always_inline]] inline SplitWeights128 FetchSplitWeights(TableWeights weights,
                                                                const Pixel32* source) {
    const __m128i halfWords = TableHalfWords4(weights, source);
    return {lanes::InterleaveLow16(halfWords, halfWords)};
}

template <class V>
struct MmxSplitConstants {
    V lowBytes;                 // 0x00FF in every 16-bit lane
    V biasEven, biasOdd;        // the mode's bias of the B, R and of the G, A lanes
    V mixBiasEven, mixBiasOdd;  // the final mix's bias: the complement's for a complemented mix
};

template <class V, class Mode>
inline MmxSplitConstants<V> MmxSplitConstantsOf() {
    using namespace lanes;
    const V lowBytes = Splat16<V>(0x00FF);
    const V bias = MmxBiasBytes<V, Mode>();
    const V mixBias = MmxLaneBytes<Mode>(bias);
    return {lowBytes, And(bias, lowBytes), ShiftRight16<8>(bias), And(mixBias, lowBytes),
            ShiftRight16<8>(mixBias)};
}

template <class Mode, class V>
[[gnu::always_inline]] inline V MmxMixSplitBytes(V dst, V src, V w, const MmxSplitConstants<V>& c) {
    using namespace lanes;
    const auto weights = [w] { return w; };
    const V even = MmxMixSum<Mode>(And(dst, c.lowBytes), And(src, c.lowBytes), weights, c.biasEven,
                                   c.mixBiasEven);
    const V odd = MmxMixSum<Mode>(ShiftRight16<8>(dst), ShiftRight16<8>(src), weights, c.biasOdd,
                                  c.mixBiasOdd);
    // Each lane's step is its sum's high byte: shifted down for the low bytes, kept in place for
    // the high ones, and added to the destination's bytes as the widened lanes' steps are.
    return lanes::AddBytes(dst, Or(ShiftRight16<8>(even), AndNot(c.lowBytes, odd)));
}
#endif

// Whether a register's source is widened half by half, each half where it is mixed, or both
// halves first. On i686 at the SSE2 level, and in the AVX2 loops that fetch each register's
// weights where they blend it, eight vector registers do not hold both halves through the
// mode's arithmetic (measured slower). Where the weights are fetched two registers ahead they
// are held unspread, and widened first the source is loaded once instead of once per half:
// under Wine, pinned, And, Or, Xor, Brighten and Darken +2 to 2.5 %.
// x86-64 widens both first, or the compiler loads the source again.
template <class V, int kAhead>
constexpr bool kMmxSourceWidenedWhereUsed =
#if defined(__i386__)
    !(sizeof(V) == 32 && kAhead > 0);
#else
    false;
#endif

// On i686 a loop's place within its 64-byte fetch window moved with the code laid out before
// it: under Wine the same Normal and Normal_ARGB loops ran 4 % slower starting 32 bytes past a
// boundary than on one. Aligned to 64 bytes, no change elsewhere in the unit moves them.
#if defined(__i386__)
#define QUILLON_I686_LOOPS_ALIGNED [[gnu::optimize("align-loops=64")]]
#else
#define QUILLON_I686_LOOPS_ALIGNED
#endif

// Blends whole registers of pixels and returns how many pixels it did.
template <class V, class Mode, class Weights>
QUILLON_I686_LOOPS_ALIGNED int32_t MmxDirectVector(Pixel32* destination, const Pixel32* source,
                                                   int32_t count, Weights weights) {
    using namespace lanes;
    using LaneMode = typename MmxLaneModeOf<Mode>::Type;
    constexpr int kStep = kPixels<V>;
    constexpr int kAhead = kMmxWeightsAhead<V, Weights, Mode>;
    const V bias = MmxBiasLanes<V, Mode>();
    constexpr bool kOntoBase = kMmxMixOntoBase<kAhead, Mode>;
    const V mixBias = MmxMixBiasLanes<V, Mode>();
    const V biasBytes = MmxLaneBytes<Mode>(MmxBiasBytes<V, Mode>());
    const int32_t registers = count / kStep;
    const auto prefetch = [&](int32_t index) __attribute__((always_inline)) {
        PrefetchStreams<kAhead>(source, destination, index * kStep);
    };
    const auto fetch = [&](int32_t index) __attribute__((always_inline)) {
        const Pixel32* pixels = source + index * kStep;
#if defined(__i386__) && !defined(__AVX2__)
        if constexpr (kMmxSplitBytes<Mode> && std::is_same_v<Weights, TableWeights>) {
            return FetchSplitWeights(weights, pixels);
        } else {
            return FetchWeights(weights, pixels, V{});
        }
#else
        return FetchWeights(weights, pixels, V{});
#endif
    };
#if defined(__i386__)
    // Made for every mode, used by those of kMmxSplitBytes (dropped unused by the others).
    const auto split = MmxSplitConstantsOf<V, Mode>();
#endif
    const auto blendHalves = [&](int32_t i, V srcLow, auto srcHigh, V dst, auto w)
        __attribute__((always_inline)) {
        const V low = MmxMixStep<LaneMode>(
            WidenLow(dst), srcLow, [&] { return w.Low(); }, bias,
            kOntoBase ? InterleaveLow8(biasBytes, dst) : mixBias);
        AfterLowHalf(w, low);
        const V high = MmxMixStep<LaneMode>(
            WidenHigh(dst), srcHigh(), [&] { return w.High(); }, bias,
            kOntoBase ? InterleaveHigh8(biasBytes, dst) : mixBias);
        const V mixed = Narrow(low, high);
        Store(destination + i, MmxLaneBytes<Mode>(kOntoBase ? mixed : lanes::AddBytes(dst, mixed)));
    };
    const auto blendWidened = [&](int32_t i, V src, V dst, auto w) __attribute__((always_inline)) {
        if constexpr (kMmxSourceWidenedWhereUsed<V, kAhead>) {
            blendHalves(
                i, WidenLow(src), [&] { return WidenHigh(src); }, dst, w);
        } else {
            const V srcLow = WidenLow(src), srcHigh = WidenHigh(src);
            blendHalves(
                i, srcLow, [&] { return srcHigh; }, dst, w);
        }
    };
    const auto blend = [&](int32_t index, auto w) __attribute__((always_inline)) {
        const int32_t i = index * kStep;
        const V src = MmxLaneBytes<Mode>(Load<V>(source + i));
        const V dst = MmxLaneBytes<Mode>(Load<V>(destination + i));
#if defined(__i386__)
        if constexpr (kMmxSplitBytes<Mode> && requires { w.doubled; }) {
            Store(destination + i,
                  MmxLaneBytes<Mode>(MmxMixSplitBytes<LaneMode>(dst, src, w.doubled, split)));
        } else
#endif
        {
            blendWidened(i, src, dst, w);
        }
    };
    ForEachRegisterWithWeights<kAhead>(registers, prefetch, fetch, blend);
    return registers * kStep;
}

}  // namespace quillon::inline QUILLON_ISA

#endif
