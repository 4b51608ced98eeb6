// The pair step that the SSE row kernels and the brush kernels share: c of a pixel from the
// mode's formula for its position, then each colour channel becomes
// (c * w + d * (256 - w) + 128) / 256 while the alpha stays. Rows are walked in pairs; the last
// pixel of an odd row is the tail, which each family treats in its own way.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA {

// A mode with its own lane formulas (sse_lane_modes.h); any other mode takes c from the shared
// per-channel or whole-colour formula at every position.
template <class Mode>
concept PairLaneMode = requires(int d, int s) {
    Mode::PairChannel(d, s);
    Mode::TailChannel(d, s);
};

template <class Mode>
inline Pixel32 PairColour(Pixel32 destination, Pixel32 source) {
    if constexpr (PairLaneMode<Mode>) {
        return EachColourChannel(destination, source,
                                 [](int d, int s) { return Mode::PairChannel(d, s); });
    } else {
        return BlendedColour<Mode>(destination, source);
    }
}

template <class Mode>
inline Pixel32 TailColour(Pixel32 destination, Pixel32 source) {
    if constexpr (PairLaneMode<Mode>) {
        return EachColourChannel(destination, source,
                                 [](int d, int s) { return Mode::TailChannel(d, s); });
    } else {
        return BlendedColour<Mode>(destination, source);
    }
}

constexpr int PairMixChannel(int d, int c, int weight) {
    return (c * weight + d * (256 - weight) + 128) >> 8;
}

// B, G and R of the destination mixed toward c; the destination's alpha is kept.
inline Pixel32 PairMix(Pixel32 destination, Pixel32 blended, int32_t weight) {
    Pixel32 result = destination & kAlphaMask;
    for (int channel = kBlue; channel <= kRed; ++channel) {
        const int mixed =
            PairMixChannel(ChannelOf(destination, channel), ChannelOf(blended, channel), weight);
        result |= Pixel32(mixed) << (8 * channel);
    }
    return result;
}

// The pixels that go through the pair step: all but the last of an odd row.
constexpr int32_t PairedPixels(int32_t count) {
    return count - count % 2;
}

}  // namespace quillon::inline QUILLON_ISA
