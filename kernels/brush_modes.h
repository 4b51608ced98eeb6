// The paint modes of the brush kernels: c at a pair position from the SSE family's mode, and
// the shared per-pixel operation of the mode for the last pixel of an odd row.
#pragma once

#include "blend_arithmetic.h"
#include "isa_namespace.h"
#include "sse_lane_modes.h"

namespace quillon::inline QUILLON_ISA::brush {

template <class PairMode, class TailMode>
struct Paint {
    using Pair = PairMode;  // c of the pair step, pair rounding of the SSE family
    using Tail = TailMode;  // the mode of BlendPixel<Mode> for the tail
};

using Normal = Paint<sse::Normal, modes::Normal>;
using Multiply = Paint<sse::Multiply, modes::Multiply>;
using Add = Paint<sse::Add, modes::Add>;
using Subtract = Paint<sse::Subtract, modes::Subtract>;
using And = Paint<sse::And, modes::And>;
using Or = Paint<sse::Or, modes::Or>;
using Xor = Paint<sse::Xor, modes::Xor>;
using Brighten = Paint<sse::Brighten, modes::Brighten>;
using Darken = Paint<sse::Darken, modes::Darken>;
using Screen = Paint<sse::Screen, modes::Screen>;
// Pairs paint with the smooth overlay, the tail with the classic one.
using Overlay = Paint<sse::Overlay2, modes::Overlay>;
using Divide = Paint<modes::Divide, modes::Divide>;
using Color = Paint<modes::Color, modes::Color>;
using ColorBurn = Paint<modes::ColorBurn, modes::ColorBurn>;
using ColorDodge = Paint<modes::ColorDodge, modes::ColorDodge>;
using Softlight = Paint<modes::Softlight, modes::Softlight>;
using Hardlight = Paint<modes::Hardlight, modes::Hardlight>;
using Deepen = Paint<modes::Deepen, modes::Deepen>;
using Lighten = Paint<modes::Lighten, modes::Lighten>;
using Hue = Paint<modes::Hue, modes::Hue>;

}  // namespace quillon::inline QUILLON_ISA::brush
