// What the SSE and brush kernel tests share beside the random and guarded rows of
// kernel_rows.h: the counts that exercise pairs and tails, and a loop over every
// instruction-set level this processor runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "blend_arithmetic.h"
#include "kernel_rows.h"
#include "simd_level.h"

namespace quillon::testing {

// Empty rows, lone tails, one and two pairs with and without a tail, and long rows of both
// parities, so that the vector loop's groups of four and its leftover pair all occur; the last
// is long enough for the SSE2 level's table of colour-lane entries.
inline const std::vector<int32_t> kRowCounts = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,
                                                11, 15, 16, 17, 31, 64, 99, 128, 255, 300, 1025};

// Runs the body once at every level compiled in and supported here, then restores the highest.
template <class Body>
void ForEachSimdLevel(Body body) {
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    for (SimdLevel level : levels) {
        SCOPED_TRACE(SimdLevelName(level));
        ForceSimdLevelForTesting(level);
        body();
    }
    ForceSimdLevelForTesting(levels.back());
}

}  // namespace quillon::testing
