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

// `blended` may be either input; its alpha bytes carry no meaning.
template <class Mode>
inline void BlendedColours(const Pixel32* destination, const Pixel32* source, Pixel32* blended,
                           int32_t count) {
    if constexpr (TabledChannelMode<Mode>) {
        TableColours(ChannelTableData(Mode::kTable), destination, source, blended, count);
        return;
    }
#if defined(__SSE2__)
    if constexpr (blend_lanes::PixelLaneForm<Mode>) {
        int32_t i = 0;
        for (; i + 4 <= count; i += 4) {
            sse2::Store4(blended + i, blend_lanes::BlendLanes<Mode>::Colour(
                                          sse2::Load4(destination + i), sse2::Load4(source + i)));
        }
        for (; i < count; ++i) blended[i] = BlendedColour<Mode>(destination[i], source[i]);
        return;
    }
    if constexpr (lanes::HlsMode<Mode>) {
        if (ActiveSimdLevel() != SimdLevel::kScalar) {
            lanes::HlsColours<lanes::Widest, Mode>(destination, source, blended, count);
            return;
        }
    }
#endif
    for (int32_t i = 0; i < count; ++i) {
        blended[i] = BlendedColour<Mode>(destination[i], source[i]);
    }
}

// The colours with the alpha of their source pixel, so that a pass which takes its weight from
// the source's alpha finds the same weight.
template <class Mode>
inline void BlendedColoursWithSourceAlpha(const Pixel32* destination, const Pixel32* source,
                                          Pixel32* blended, int32_t count) {
    if constexpr (TabledChannelMode<Mode>) {
        TableColours(ChannelTableData(Mode::kTable), destination, source, blended, count,
                     kAlphaMask);
    } else {
        BlendedColours<Mode>(destination, source, blended, count);
        for (int32_t i = 0; i < count; ++i) blended[i] = ColourWithAlpha(blended[i], source[i]);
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
        BlendedColoursWithSourceAlpha<Mode>(destination + first, source + first, colours, pixels);
        pass(first, static_cast<const Pixel32*>(colours), pixels);
    }
}

}  // namespace quillon::inline QUILLON_ISA
