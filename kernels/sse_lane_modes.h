// The lane-arithmetic modes of the SSE family. Each gives c for one channel at a pair position
// (PairChannel) and as the last pixel of an odd row (TailChannel), and the pair formula for
// eight 16-bit lanes at a time (Lanes). D and S are the destination's and the source's lane
// (0..255); >> in a lane is the logical shift.
#pragma once

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "isa_namespace.h"
#include "sse2_lanes.h"

namespace quillon::inline QUILLON_ISA::sse {

// Modes whose pair and tail steps give the same c: the shared channel formula, and on SSE2 its
// shared lane form (blend_pixel_lanes.h), exact for every lane of 0..255.
template <class Shared>
struct SameAtEveryPosition {
    static constexpr int PairChannel(int d, int s) { return Shared::Channel(d, s); }
    static constexpr int TailChannel(int d, int s) { return Shared::Channel(d, s); }
#if defined(__SSE2__)
    static __m128i Lanes(__m128i d, __m128i s) {
        return blend_lanes::BlendLanes<Shared>::Channels(d, s);
    }
#endif
};

using Normal = SameAtEveryPosition<modes::Normal>;
using Add = SameAtEveryPosition<modes::Add>;
using Subtract = SameAtEveryPosition<modes::Subtract>;
using And = SameAtEveryPosition<modes::And>;
using Or = SameAtEveryPosition<modes::Or>;
using Xor = SameAtEveryPosition<modes::Xor>;
using Brighten = SameAtEveryPosition<modes::Brighten>;
using Darken = SameAtEveryPosition<modes::Darken>;

// At a pair position the division by 255 becomes +128 and a shift by 8 (S * D + 128 is at most
// 65,153, so the 16-bit lane holds it); the tail divides by 255 with no rounding term.
struct Multiply {
    static constexpr int PairChannel(int d, int s) { return (s * d + 128) >> 8; }
    static constexpr int TailChannel(int d, int s) { return s * d / 255; }
#if defined(__SSE2__)
    static __m128i Lanes(__m128i d, __m128i s) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, d), sse2::Lanes(128)), 8);
    }
#endif
};

// Multiply of the complements, with the same pair and tail roundings as Multiply.
struct Screen {
    static constexpr int PairChannel(int d, int s) {
        return 255 - (((255 - s) * (255 - d) + 128) >> 8);
    }
    static constexpr int TailChannel(int d, int s) { return 255 - (255 - d) * (255 - s) / 255; }
#if defined(__SSE2__)
    static __m128i Lanes(__m128i d, __m128i s) {
        const __m128i white = sse2::Lanes(255);
        const __m128i product = _mm_mullo_epi16(_mm_xor_si128(s, white), _mm_xor_si128(d, white));
        return _mm_xor_si128(_mm_srli_epi16(_mm_add_epi16(product, sse2::Lanes(128)), 8), white);
    }
#endif
};

// The smooth overlay, from Screen on a black destination to about Multiply on a white one. At a
// pair position only Screen rounds; Scr is never below Mul, so (Scr - Mul) * D is at most
// 255 * 255 and fits the lane.
struct Overlay2 {
    static constexpr int PairChannel(int d, int s) {
        const int screen = Screen::PairChannel(d, s);
        const int multiply = (s * d) >> 8;
        return screen - (((screen - multiply) * d) >> 8);
    }
    static constexpr int TailChannel(int d, int s) {
        const int screen = Screen::TailChannel(d, s);
        const int multiply = d * s / 255;
        return screen - (screen - multiply) * d / 255;
    }
#if defined(__SSE2__)
    static __m128i Lanes(__m128i d, __m128i s) {
        const __m128i screen = Screen::Lanes(d, s);
        const __m128i multiply = _mm_srli_epi16(_mm_mullo_epi16(s, d), 8);
        const __m128i fall = _mm_mullo_epi16(_mm_sub_epi16(screen, multiply), d);
        return _mm_sub_epi16(screen, _mm_srli_epi16(fall, 8));
    }
#endif
};

}  // namespace quillon::inline QUILLON_ISA::sse
