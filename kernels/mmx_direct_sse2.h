// The MMX family's direct kernels on SSE2: four pixels per step, the same 16-bit lane
// arithmetic as the scalar definition (pmullw keeps the low 16 bits, paddw wraps, psrlw is
// logical), so each lane gives exactly the scalar result.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "mmx_lane_modes.h"
#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA {

template <class Mode>
inline __m128i MmxBiasLanes() {
    const int colour = mmx::LaneBias(Mode::kBias, kBlue);
    const int alpha = mmx::LaneBias(Mode::kBias, kAlpha);
    return _mm_setr_epi16(colour, colour, colour, alpha, colour, colour, colour, alpha);
}

template <class Mode>
inline __m128i MmxMixLanes(__m128i d, __m128i s, __m128i w, __m128i bias) {
    const __m128i m = Mode::Lanes(d, s, bias);
    const __m128i inverse = _mm_sub_epi16(sse2::Lanes(256), w);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(d, inverse), _mm_mullo_epi16(m, w));
    return _mm_srli_epi16(_mm_add_epi16(sum, bias), 8);
}

// Blends whole groups of four pixels and returns how many pixels it did.
template <class Mode, class Weights>
int32_t MmxDirectSse2(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    const __m128i bias = MmxBiasLanes<Mode>();
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i src = sse2::Load4(source + i);
        const __m128i dst = sse2::Load4(destination + i);
        const sse2::LaneWeights w =
            sse2::SpreadWeights(weights(source[i]), weights(source[i + 1]), weights(source[i + 2]),
                                weights(source[i + 3]));
        const __m128i low =
            MmxMixLanes<Mode>(sse2::WidenLow(dst), sse2::WidenLow(src), w.low, bias);
        const __m128i high =
            MmxMixLanes<Mode>(sse2::WidenHigh(dst), sse2::WidenHigh(src), w.high, bias);
        sse2::Store4(destination + i, sse2::Narrow(low, high));
    }
    return i;
}

}  // namespace quillon::inline QUILLON_ISA

#endif
