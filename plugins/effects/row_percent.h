// The progress percentage of plugin::Percent, done * 100 / total truncated, in 32-bit
// arithmetic whenever done * 100 fits: on i686 a 64-bit divide is a call into the runtime,
// and the filters that report every row of a fast pass make it a thousand times a run.
#pragma once

#include <cstdint>

#include "progress.h"

namespace tamarind {

constexpr int32_t RowPercent(int64_t done, int64_t total) {
    constexpr int64_t kLargestFast = UINT32_MAX / 100;
    if (done >= 0 && total > 0 && done <= kLargestFast && total <= kLargestFast) {
        return static_cast<int32_t>(uint32_t(done) * 100u / uint32_t(total));
    }
    return plugin::Percent(done, total);
}

}  // namespace tamarind
