// The plain row kernels: the per-pixel blend operation of the mode with the table's weight for
// the source's alpha. The destination's alpha never changes. The scalar loop is the definition;
// the SSE2 loop does four pixels at a time.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "row_weights.h"
#include "simd_level.h"
#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA {

template <class Mode>
void PlainRowScalar(Pixel32* destination, const Pixel32* source, int32_t count,
                    TableWeights weights) {
    for (int32_t i = 0; i < count; ++i) {
        BlendPixel<Mode>(destination[i], source[i], weights(source[i]));
    }
}

#if defined(__SSE2__)
// Four pixels at a time; returns how many pixels it did. The lane form of the move toward c
// works modulo 2^16 on the low 16 bits of the weight: (d * (256 - w) + c * w) mod 2^16 is
// (256 d + (c - d) w) mod 2^16, whose high byte is the definition's
// (d + (((c - d) * w) >> 8)) & 0xFF for any weight, in the host's contract or not.
template <class Mode>
int32_t PlainRowSse2(Pixel32* destination, const Pixel32* source, int32_t count,
                     TableWeights weights) {
    const __m128i alpha = _mm_set1_epi32(int32_t(kAlphaMask));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const sse2::LaneWeights w =
            sse2::SpreadWeights(weights(source[i]), weights(source[i + 1]), weights(source[i + 2]),
                                weights(source[i + 3]));
        const __m128i d = sse2::Load4(destination + i);
        const __m128i moved = blend_lanes::BlendPixelLanes<Mode>(d, sse2::Load4(source + i), w);
        sse2::Store4(destination + i, blend_lanes::Select(alpha, d, moved));
    }
    return i;
}
#endif

template <class Mode>
struct PlainRow {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        if (count <= 0) return;
        const TableWeights weights{table};
        if constexpr (BatchColourMode<Mode>) {
            // Softlight: its colours in batches, blended as Normal (the same c, the same weights).
            ThroughColourChunks<Mode>(destination, source, count,
                                      [&](int32_t first, const Pixel32* colours, int32_t pixels) {
                                          PlainRow<modes::Normal>::Run(destination + first, colours,
                                                                       pixels, table);
                                      });
        } else {
            int32_t done = 0;
#if defined(__SSE2__)
            if (ActiveSimdLevel() >= SimdLevel::kSse2) {
                done = PlainRowSse2<Mode>(destination, source, count, weights);
            }
#endif
            PlainRowScalar<Mode>(destination + done, source + done, count - done, weights);
        }
    }
};

}  // namespace quillon::inline QUILLON_ISA
