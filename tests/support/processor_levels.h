// Whether this processor runs a level, for tests that call code built for that level only.
#pragma once

#include <algorithm>
#include <vector>

#include "simd_level.h"

namespace quillon::testing {

inline bool ProcessorRuns(SimdLevel level) {
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace quillon::testing
