// The MMX family's direct kernels: each pixel is four 16-bit lanes (B, G, R, A), and every lane,
// alpha included, becomes (D * (256 - w) + m * w + bias) >> 8 with the mode's m. The scalar loop
// below is the definition; the vector loop reproduces it a register of pixels at a time.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "isa_namespace.h"
#include "mmx_direct_vector.h"
#include "mmx_lane_modes.h"
#include "row_weights.h"
#include "simd_level.h"

namespace quillon::inline QUILLON_ISA {

// One pixel of a direct kernel with the 16-bit lane arithmetic: the weights are the low 16 bits
// of e and of 256 - e, and the lane sum wraps at 2^16 as the register does.
template <class Mode>
inline Pixel32 MmxDirectPixel(Pixel32 destination, Pixel32 source, int32_t e) {
    const uint32_t w = uint32_t(e) & 0xFFFF;
    const uint32_t inverse = uint32_t(256 - e) & 0xFFFF;
    Pixel32 out = 0;
    for (int lane = kBlue; lane <= kAlpha; ++lane) {
        const int d = ChannelOf(destination, lane);
        const int s = ChannelOf(source, lane);
        const int bias = mmx::LaneBias(Mode::kBias, lane);
        const uint32_t m = uint32_t(Mode::Lane(d, s, bias));
        const uint32_t sum = ((d * inverse) & 0xFFFF) + ((m * w) & 0xFFFF) + uint32_t(bias);
        out |= ((sum & 0xFFFF) >> 8) << (8 * lane);
    }
    return out;
}

template <class Mode, class Weights>
void MmxDirectScalar(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = MmxDirectPixel<Mode>(destination[i], source[i], weights(source[i]));
    }
}

template <class Mode>
struct MmxDirect {
    template <class Weights>
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
        if (count <= 0) return;
        int32_t done = 0;
#if defined(__SSE2__)
        if (lanes::VectorLoopsActive()) {
            done = MmxDirectVector<lanes::Widest, Mode>(destination, source, count, weights);
            if constexpr (lanes::kHasNarrower) {
                done += MmxDirectVector<__m128i, Mode>(destination + done, source + done,
                                                       count - done, weights);
            }
        }
#endif
        MmxDirectScalar<Mode>(destination + done, source + done, count - done, weights);
    }

    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        Run(destination, source, count, TableWeights{table});
    }
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count, int32_t weight) {
        Run(destination, source, count, RowWeight{weight});
    }
};

}  // namespace quillon::inline QUILLON_ISA
