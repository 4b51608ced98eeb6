// How far the merge moves one half of a register's channels: the mode's blend c less the lower
// channel d, lane by lane. The move only needs that difference, and for several modes it takes
// fewer operations than c itself followed by the subtraction; modes whose c never exceeds d give
// d - c instead (kTowardZero), which the move subtracts. Each form equals c - d (or d - c) for
// every pair of channels 0..255, and the merge agreement tests walk them against the definition.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::merge_lanes {

using namespace lanes;

// The two halves of a register's channels, each as the low byte of a 16-bit lane: B and R (the
// even bytes) and G and A (the odd ones). Both extractions commute with the bitwise operations,
// so a bitwise mode works on whole registers and extracts once. Complement is 255 - channel.
// `evenBytes` is 255 in every lane, a register the caller keeps.
struct EvenHalf {
    static constexpr bool kHighWordsUnused = false;
    template <class V>
    [[gnu::always_inline]] static V Of(V pixels, V evenBytes) {
        return And(pixels, evenBytes);
    }
    template <class V>
    [[gnu::always_inline]] static V Complement(V pixels, V evenBytes) {
        return AndNot(pixels, evenBytes);
    }
};
struct OddHalf {
    // A, the high word of each 32-bit lane, takes weight 0: its c is never used.
    static constexpr bool kHighWordsUnused = true;
    template <class V>
    [[gnu::always_inline]] static V Of(V pixels, V /*evenBytes*/) {
        return ShiftRight16<8>(pixels);
    }
    template <class V>
    [[gnu::always_inline]] static V Complement(V pixels, V evenBytes) {
        return Xor(ShiftRight16<8>(pixels), evenBytes);
    }
};

// c - d through the mode's lane form. A mode that chooses whole colours has chosen them before,
// so its c is the source itself.
template <class Mode>
struct ChannelStep {
    static constexpr bool kTowardZero = false;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        const V d = Half::Of(below, evenBytes);
        const V s = Half::Of(source, evenBytes);
        if constexpr (Half::kHighWordsUnused && blend_lanes::LowWordChannelLaneForm<Mode>) {
            return Sub16(blend_lanes::BlendLanes<Mode>::template Channels<V, true>(d, s), d);
        } else if constexpr (blend_lanes::ChannelLaneForm<Mode>) {
            return Sub16(blend_lanes::BlendLanes<Mode>::Channels(d, s), d);
        } else {
            return Sub16(s, d);
        }
    }
};

// min(d + s, 255) - d = min(s, 255 - d).
template <>
struct ChannelStep<modes::Add> {
    static constexpr bool kTowardZero = false;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return MinSigned16(Half::Complement(below, evenBytes), Half::Of(source, evenBytes));
    }
};

// d - max(d - s, 0) = min(d, s).
template <>
struct ChannelStep<modes::Subtract> {
    static constexpr bool kTowardZero = true;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return MinSigned16(Half::Of(below, evenBytes), Half::Of(source, evenBytes));
    }
};

// d - min(d, s) = max(d - s, 0).
template <>
struct ChannelStep<modes::Darken> {
    static constexpr bool kTowardZero = true;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return SubSaturate16(Half::Of(below, evenBytes), Half::Of(source, evenBytes));
    }
};

// max(d, s) - d = max(s - d, 0).
template <>
struct ChannelStep<modes::Brighten> {
    static constexpr bool kTowardZero = false;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return SubSaturate16(Half::Of(source, evenBytes), Half::Of(below, evenBytes));
    }
};

// (d | s) - d = s & ~d: the bits of s that d lacks.
template <>
struct ChannelStep<modes::Or> {
    static constexpr bool kTowardZero = false;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return Half::Of(AndNot(below, source), evenBytes);
    }
};

// d - (d & s) = d & ~s: the bits of d that s lacks.
template <>
struct ChannelStep<modes::And> {
    static constexpr bool kTowardZero = true;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return Half::Of(AndNot(source, below), evenBytes);
    }
};

// (d ^ s) - d, with d ^ s taken once on whole registers for both halves.
template <>
struct ChannelStep<modes::Xor> {
    static constexpr bool kTowardZero = false;
    template <class Half, class V>
    [[gnu::always_inline]] static V Of(V below, V source, V evenBytes) {
        return Sub16(Half::Of(Xor(below, source), evenBytes), Half::Of(below, evenBytes));
    }
};

}  // namespace quillon::inline QUILLON_ISA::merge_lanes

#endif
