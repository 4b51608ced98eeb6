// The lane-arithmetic modes of the SSE family. Each gives c for one channel at a pair position
// (PairChannel) and as the last pixel of an odd row (TailChannel), and the pair formula for a
// register of 16-bit lanes at a time (Lanes, on any width of vector_lanes.h). D and S are the
// destination's and the source's lane (0..255); >> in a lane is the logical shift.
#pragma once

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "isa_namespace.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::sse {

// Modes whose pair and tail steps give the same c: the shared channel formula, and on SSE2 its
// shared lane form (blend_pixel_lanes.h), exact for every lane of 0..255.
template <class Shared>
struct SameAtEveryPosition {
    static constexpr int PairChannel(int d, int s) { return Shared::Channel(d, s); }
    static constexpr int TailChannel(int d, int s) { return Shared::Channel(d, s); }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s) {
        return blend_lanes::BlendLanes<Shared>::Channels(d, s);
    }
    // c - d on the bytes of whole pixels, where the shared form has it (c never below d).
    template <class V>
    requires requires(V v) { blend_lanes::BlendLanes<Shared>::RisingBytes(v, v); }
    static V RisingBytes(V d, V s) {
        return blend_lanes::BlendLanes<Shared>::RisingBytes(d, s);
    }
    // d - c on the bytes of whole pixels, where the shared form has it (c never above d).
    template <class V>
    requires requires(V v) { blend_lanes::BlendLanes<Shared>::FallingBytes(v, v); }
    static V FallingBytes(V d, V s) {
        return blend_lanes::BlendLanes<Shared>::FallingBytes(d, s);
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
    static constexpr ChannelTable kPairTable = ChannelTable::kSsePairMultiply;
    static constexpr ChannelTable kTailTable = ChannelTable::kSseTailMultiply;
    static constexpr int PairChannel(int d, int s) { return (s * d + 128) >> 8; }
    static constexpr int TailChannel(int d, int s) { return s * d / 255; }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s) {
        using namespace lanes;
        return ShiftRight16<8>(Add16(MulLow16(s, d), Splat16<V>(128)));
    }
#endif
};

// Multiply of the complements, with the same pair and tail roundings as Multiply.
struct Screen {
    static constexpr ChannelTable kPairTable = ChannelTable::kSsePairScreen;
    static constexpr ChannelTable kTailTable = ChannelTable::kSseTailScreen;
    static constexpr int PairChannel(int d, int s) {
        return 255 - (((255 - s) * (255 - d) + 128) >> 8);
    }
    static constexpr int TailChannel(int d, int s) { return 255 - (255 - d) * (255 - s) / 255; }
#if defined(__SSE2__)
    // 255 less c, the rounded product of the complements (0..254).
    template <class V>
    static V DarkLanes(V d, V s) {
        using namespace lanes;
        const V white = Splat16<V>(255);
        const V product = MulLow16(lanes::Xor(s, white), lanes::Xor(d, white));
        return ShiftRight16<8>(Add16(product, Splat16<V>(128)));
    }
    template <class V>
    static V Lanes(V d, V s) {
        return lanes::Xor(DarkLanes(d, s), lanes::Splat16<V>(255));
    }
    // c - d is (255 - d) less the rounded product: one subtraction from a complement that the
    // product has already taken, in place of the flip back and the subtraction of d.
    template <class V>
    static V DifferenceLanes(V d, V s) {
        using namespace lanes;
        return Sub16(lanes::Xor(d, Splat16<V>(255)), DarkLanes(d, s));
    }
#endif
};

// The smooth overlay, from Screen on a black destination to about Multiply on a white one. At a
// pair position only Screen rounds; Scr is never below Mul, so (Scr - Mul) * D is at most
// 255 * 255 and fits the lane.
struct Overlay2 {
    // On i686 one half at a time leaves the multiplies of a half waiting on each other; both
    // halves at once fit the eight registers (measured faster at both levels).
    static constexpr bool kOverlappedHalves = true;
    static constexpr ChannelTable kPairTable = ChannelTable::kSsePairOverlay2;
    static constexpr ChannelTable kTailTable = ChannelTable::kSseTailOverlay2;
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
    // Both products by d end in a shift by 8, and x * d >> 8 is the high half of x * (d << 8)
    // for x, d <= 255 (d << 8 <= 65 280 fits the unsigned lane): one multiply-high each, the
    // shift of d shared.
    template <class V>
    static V TimesDOver256(V x, V dShifted) {
        return lanes::MulHighUnsigned16(x, dShifted);
    }
    template <class V>
    static V Lanes(V d, V s) {
        using namespace lanes;
        const V dShifted = ShiftLeft16<8>(d);
        const V screen = Screen::Lanes(d, s);
        const V multiply = TimesDOver256(s, dShifted);
        return Sub16(screen, TimesDOver256(Sub16(screen, multiply), dShifted));
    }
    // c - d with Scr = 255 - k (k the dark product of Screen): Scr - Mul is (255 - Mul) - k,
    // 255 - Mul being Mul ^ 255 (Mul <= 254), and c - d is (255 - d) - k less the fall; so Scr
    // itself is never built.
    template <class V>
    static V DifferenceLanes(V d, V s) {
        using namespace lanes;
        const V white = Splat16<V>(255);
        const V dShifted = ShiftLeft16<8>(d);
        const V dark = Screen::DarkLanes(d, s);
        const V multiply = TimesDOver256(s, dShifted);
        const V fall = TimesDOver256(Sub16(lanes::Xor(multiply, white), dark), dShifted);
        return Sub16(Sub16(lanes::Xor(d, white), dark), fall);
    }
#endif
};

}  // namespace quillon::inline QUILLON_ISA::sse
