// c of many pixels at once, array in and array out, for the modes whose colour is not a lane
// formula of the family that blends with it: the tabled per-channel modes look their bytes up,
// the HLS modes run in lanes at every vector level (hls_lanes.h), and the rest take their
// formula pixel by pixel. Any family at any level may call it; ThroughColourChunks lets a family
// blend such a mode as its Normal kernel over those colours.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "channel_tables.h"
#include "hls_lanes.h"
#include "isa_namespace.h"
#include "pair_step.h"
#include "simd_level.h"

namespace quillon::inline QUILLON_ISA {

// The modes that no family blends in its own lanes: neither a lane mode of its family nor one
// with a shared lane form (blend_pixel_lanes.h). Their colours come from BlendedColours.
template <class Mode>
concept BatchColourMode = !PairLaneMode<Mode>
#if defined(__SSE2__)
                          && !blend_lanes::HasLaneForm<Mode>
#endif
    ;

#if defined(__SSE2__)
// Pixels [i, count) of a choice mode, whole registers of V at a time; returns where it stopped.
// The kept bits come from the source as a taken colour does, so one selection gives both.
template <class V, class Mode>
[[gnu::always_inline]] inline int32_t ChoiceColours(const Pixel32* destination,
                                                    const Pixel32* source, Pixel32* blended,
                                                    int32_t i, int32_t count,
                                                    uint32_t keptFromSource) {
    const V kept = lanes::Splat32<V>(int32_t(keptFromSource));
    for (; i + lanes::kPixels<V> <= count; i += lanes::kPixels<V>) {
        const V d = lanes::Load<V>(destination + i);
        const V s = lanes::Load<V>(source + i);
        const V fromSource = lanes::Or(blend_lanes::BlendLanes<Mode>::TakesSource(d, s), kept);
        lanes::Store(blended + i, lanes::Select(fromSource, s, d));
    }
    return i;
}
#endif

// Each colour gets the bits `keptFromSource` of its source pixel (0, or the alpha byte, for a
// pass that takes its weights from the source's alpha); the rest of its alpha byte carries no
// meaning. `blended` may be either input.
template <class Mode>
inline void BlendedColours(const Pixel32* destination, const Pixel32* source, Pixel32* blended,
                           int32_t count, uint32_t keptFromSource = 0) {
    if constexpr (TabledChannelMode<Mode>) {
        TableColours(ChannelTableData(Mode::kTable), destination, source, blended, count,
                     keptFromSource);
        return;
    }
    int32_t i = 0;
#if defined(__SSE2__)
    // The lane forms at the vector levels; the scalar level keeps the definition.
    if (ActiveSimdLevel() != SimdLevel::kScalar) {
        if constexpr (lanes16::HlsMode<Mode>) {
            lanes16::HlsColours<lanes16::Widest, Mode>(destination, source, blended, count,
                                                       keptFromSource);
            return;
        }
        if constexpr (blend_lanes::PixelChoiceForm<Mode>) {
            if constexpr (lanes::kHasNarrower) {
                i = ChoiceColours<lanes::Widest, Mode>(destination, source, blended, i, count,
                                                       keptFromSource);
            }
            i = ChoiceColours<__m128i, Mode>(destination, source, blended, i, count,
                                             keptFromSource);
        }
    }
#endif
    for (; i < count; ++i) {
        const Pixel32 c = BlendedColour<Mode>(destination[i], source[i]);
        blended[i] = (c & ~keptFromSource) | (source[i] & keptFromSource);
    }
}

// Chunks small enough to stay in L1 beside the rows, and even, so that pairs never straddle two.
inline constexpr int32_t kColourChunk = 256;

// Walks a row in chunks: the mode's colours of the chunk (with the source's alphas) into a
// buffer on the stack, then pass(first pixel, colours, pixels). The colours of a chunk are
// complete before the pass writes any pixel of it, so a row blended in place is read first.
template <class Mode, class Pass>
inline void ThroughColourChunks(const Pixel32* destination, const Pixel32* source, int32_t count,
                                Pass&& pass) {
    alignas(32) Pixel32 colours[kColourChunk];
    for (int32_t first = 0; first < count; first += kColourChunk) {
        const int32_t pixels = count - first < kColourChunk ? count - first : kColourChunk;
        BlendedColours<Mode>(destination + first, source + first, colours, pixels, kAlphaMask);
        pass(first, static_cast<const Pixel32*>(colours), pixels);
    }
}

}  // namespace quillon::inline QUILLON_ISA
