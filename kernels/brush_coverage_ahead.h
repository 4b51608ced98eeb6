// The brush loops' walk: each step works out the next group's coverage before it paints its
// own, so the long chain through the division overlaps a whole step of colours instead of
// waiting on the processor's window to find the next group (natively Normal and Multiply about a
// tenth faster on AVX2, in the 32-bit build most modes a tenth or more; measured). The next
// group's alphas are read before this group is stored, and the groups do not overlap.
#pragma once

#include <cstdint>

#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA::brush {

// Paints whole groups of kGroup paired pixels, calling coverageAt(first) and then
// paint(first, coverage) for each, and returns how many pixels it painted (0 when paired is
// below kGroup). Forced inline, as the pair-group walk is, so the steps' captures stay in
// registers.
template <int kGroup, class CoverageAt, class Paint>
[[gnu::always_inline]] inline int32_t PaintCoverageAhead(int32_t paired, CoverageAt&& coverageAt,
                                                         Paint&& paint) {
    if (paired < kGroup) return 0;
    auto coverage = coverageAt(0);
    int32_t i = 0;
    for (; i + 2 * kGroup <= paired; i += kGroup) {
        const auto next = coverageAt(i + kGroup);
        paint(i, coverage);
        coverage = next;
    }
    paint(i, coverage);
    return i + kGroup;
}

}  // namespace quillon::inline QUILLON_ISA::brush
