// The lane formulas of the MMX family's direct kernels. Each mode gives m, the value the lane
// moves toward, once per lane as the exact definition (Lane) and once for a register of lanes
// (Lanes, on any width of vector_lanes.h). D and S are the destination's and the source's lane
// (0..255) and b the lane's bias; every intermediate fits an unsigned 16-bit lane, and >> is the
// lane's logical shift.
#pragma once

#include "blend_arithmetic.h"
#include "blend_pixel_lanes.h"
#include "isa_namespace.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::mmx {

// Which lanes get the rounding bias of 127 in the final mix (and inside biased formulas).
enum class Bias { kNone, kColour, kAll };

constexpr int LaneBias(Bias bias, int lane) {
    if (bias == Bias::kNone) return 0;
    return (bias == Bias::kAll || lane != kAlpha) ? 127 : 0;
}

// The modes whose lane formula is the exact channel formula of every family: the shared
// formula per lane and its shared lane form (blend_pixel_lanes.h) for eight lanes; only the
// bias of the final mix is this family's own.
template <class Shared, Bias kLaneBias>
struct ExactLane {
    static constexpr Bias kBias = kLaneBias;
    static constexpr int Lane(int d, int s, int) { return Shared::Channel(d, s); }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s, V) {
        return blend_lanes::BlendLanes<Shared>::Channels(d, s);
    }
#endif
};

using Normal = ExactLane<modes::Normal, Bias::kColour>;
// Normal with one weight for the whole row and the bias in the alpha lane too.
using NormalArgb = ExactLane<modes::Normal, Bias::kAll>;
using Add = ExactLane<modes::Add, Bias::kColour>;
using Subtract = ExactLane<modes::Subtract, Bias::kColour>;
using And = ExactLane<modes::And, Bias::kNone>;
using Or = ExactLane<modes::Or, Bias::kNone>;
using Xor = ExactLane<modes::Xor, Bias::kNone>;
using Brighten = ExactLane<modes::Brighten, Bias::kNone>;
using Darken = ExactLane<modes::Darken, Bias::kNone>;

struct Multi {
    static constexpr Bias kBias = Bias::kColour;
    static constexpr int Lane(int d, int s, int b) { return (s * d + b) >> 8; }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s, V b) {
        return lanes::ShiftRight16<8>(lanes::Add16(lanes::MulLow16(s, d), b));
    }
#endif
};

// Screen's m is 255 minus Multi's m on the complemented lanes, and the whole mix complements
// with it (see MmxComplementedMix): the direct loop runs Multi on complemented bytes.
struct Screen {
    static constexpr Bias kBias = Bias::kColour;
    using ComplementOf = Multi;
    static constexpr int Lane(int d, int s, int b) {
        return 255 - (((255 - s) * (255 - d) + b) >> 8);
    }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s, V b) {
        using namespace lanes;
        const V white = Splat16<V>(255);
        const V product = MulLow16(Sub16(white, s), Sub16(white, d));
        return Sub16(white, ShiftRight16<8>(Add16(product, b)));
    }
#endif
};

// The smooth overlay: from Screen on a black destination to Multiply on a white one. Scr is
// never below Mul, and (Scr - Mul) * D stays below 2^16, so the lane product is exact.
struct Overlay2 {
    static constexpr Bias kBias = Bias::kColour;
    static constexpr int Lane(int d, int s, int b) {
        const int screen = Screen::Lane(d, s, b);
        const int multiply = Multi::Lane(d, s, b);
        return screen - (((screen - multiply) * d) >> 8);
    }
#if defined(__SSE2__)
    template <class V>
    static V Lanes(V d, V s, V b) {
        using namespace lanes;
        const V screen = Screen::Lanes(d, s, b);
        const V multiply = Multi::Lanes(d, s, b);
        return Sub16(screen, ShiftRight16<8>(MulLow16(Sub16(screen, multiply), d)));
    }
#endif
};

// The composite Lighten of this family keeps the darker colour but lets the source win a tie.
struct LightenSourceOnTie {
    static constexpr Pixel32 Colour(Pixel32 destination, Pixel32 source) {
        return ColourSum(destination) >= ColourSum(source) ? source : destination;
    }
};

}  // namespace quillon::inline QUILLON_ISA::mmx

#if defined(__SSE2__)
namespace quillon::inline QUILLON_ISA::blend_lanes {

// The family's composite Lighten on four pixels: the source unless its colour is the lighter.
template <>
struct BlendLanes<mmx::LightenSourceOnTie> {
    template <class V>
    static V Colour(V destination, V source) {
        const V keepDestination =
            GreaterSigned32(ColourSumLanes(source), ColourSumLanes(destination));
        return Select(keepDestination, destination, source);
    }
};

}  // namespace quillon::inline QUILLON_ISA::blend_lanes
#endif
