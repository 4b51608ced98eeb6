// The MMX family's direct kernels on vector lanes, a register of pixels per step (four on SSE2,
// eight on AVX2): the same 16-bit lane arithmetic as the scalar definition (the low 16 bits of
// each product, sums that wrap, a logical shift), so each lane gives exactly the scalar result
// for any weight.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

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

// The same bias as bytes, one per lane of a pixel, for MmxMixBase.
template <class V, class Mode>
inline V MmxBiasBytes() {
    const int colour = mmx::LaneBias(Mode::kBias, kBlue);
    const int alpha = mmx::LaneBias(Mode::kBias, kAlpha);
    return lanes::Splat32<V>(colour | colour << 8 | colour << 16 | alpha << 24);
}

// d * 256 + bias in each 16-bit lane, straight from the destination's bytes: the bias bytes
// interleaved below them.
template <class V>
inline V MmxMixBaseLow(V biasBytes, V dst) {
    return lanes::InterleaveLow8(biasBytes, dst);
}
template <class V>
inline V MmxMixBaseHigh(V biasBytes, V dst) {
    return lanes::InterleaveHigh8(biasBytes, dst);
}

// d * (256 - w) + m * w + bias taken modulo 2^16, as the definition takes each term and the
// sum, is base + (m - d) * w modulo 2^16 with base = d * 256 + bias: the two are the same
// integer sum, and the lane keeps it modulo 2^16 whatever the weight. One multiply fewer.
template <class Mode, class V>
inline V MmxMixLanes(V d, V s, V w, V bias, V base) {
    using namespace lanes;
    const V m = Mode::Lanes(d, s, bias);
    return ShiftRight16<8>(Add16(base, MulLow16(Sub16(m, d), w)));
}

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

// The bytes as the lane mode sees them: complemented for a complemented mix.
template <class Mode, class V>
[[gnu::always_inline]] inline V MmxLaneBytes(V bytes) {
    if constexpr (MmxComplementedMix<Mode>) {
        return lanes::Xor(bytes, lanes::Splat32<V>(-1));
    } else {
        return bytes;
    }
}

// Blends whole registers of pixels and returns how many pixels it did.
template <class V, class Mode, class Weights>
int32_t MmxDirectVector(Pixel32* destination, const Pixel32* source, int32_t count,
                        Weights weights) {
    using namespace lanes;
    using LaneMode = typename MmxLaneModeOf<Mode>::Type;
    constexpr int kStep = kPixels<V>;
    constexpr int kAhead = kWeightRegistersAhead<V, Weights>;
    const V bias = MmxBiasLanes<V, Mode>();
    const V biasBytes = MmxLaneBytes<Mode>(MmxBiasBytes<V, Mode>());
    const int32_t registers = count / kStep;
    const auto prefetch = [&](int32_t index) __attribute__((always_inline)) {
        PrefetchStreams<kAhead>(source, destination, index * kStep);
    };
    const auto fetch = [&](int32_t index) __attribute__((always_inline)) {
        return SpreadPixelWeights(weights, source + index * kStep, V{});
    };
    const auto blend = [&](int32_t index, const Halves<V>& w) __attribute__((always_inline)) {
        const int32_t i = index * kStep;
        const V src = MmxLaneBytes<Mode>(Load<V>(source + i));
        const V dst = MmxLaneBytes<Mode>(Load<V>(destination + i));
#if defined(__i386__)
        // Each half widened where it is used: eight vector registers do not hold both halves
        // through the mode's arithmetic (measured slower).
        const V srcLow = WidenLow(src);
        const auto srcHigh = [&] { return WidenHigh(src); };
#else
        // Both halves widened first: otherwise the compiler loads the source again.
        const V srcLow = WidenLow(src), srcHighWidened = WidenHigh(src);
        const auto srcHigh = [&] { return srcHighWidened; };
#endif
        const V low = MmxMixLanes<LaneMode>(WidenLow(dst), srcLow, w.low, bias,
                                            MmxMixBaseLow(biasBytes, dst));
        const V high = MmxMixLanes<LaneMode>(WidenHigh(dst), srcHigh(), w.high, bias,
                                             MmxMixBaseHigh(biasBytes, dst));
        Store(destination + i, MmxLaneBytes<Mode>(Narrow(low, high)));
    };
    ForEachRegisterWithWeights<kAhead>(registers, prefetch, fetch, blend);
    return registers * kStep;
}

}  // namespace quillon::inline QUILLON_ISA

#endif
