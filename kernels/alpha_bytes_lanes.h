// The last step of the merge and brush vector loops: the mixed colours of a register of pixels
// with each pixel's new alpha (one 32-bit word per pixel) in its A byte, so one store writes both.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA::lanes {

template <class V>
inline V WithAlphaBytes(V colours, V alphas) {
    return Or(And(colours, Splat32<V>(0x00FFFFFF)), ShiftLeft32<24>(alphas));
}

}  // namespace quillon::inline QUILLON_ISA::lanes

#endif
