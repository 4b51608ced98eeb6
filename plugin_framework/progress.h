// Progress and cancellation. ProcessFilter makes the host's callback the current callback for
// the length of one run; a filter reports through ReportProgress, as a rule once at the start of
// every row, and stops (freeing its buffers, returning -1) when the answer is nonzero. Without
// a current callback (Execute called directly) every report answers 0.
#pragma once

#include <cstdint>

#include "plugin_api.h"

namespace plugin {

// The callback's answer, or 0 when none is set. The first argument is 0 in every filter.
int32_t ReportProgress(int32_t zero, int32_t percent);

// done * 100 / total, truncated: 0..99 while done < total. In 32-bit arithmetic whenever
// done * 100 fits: on i686 a 64-bit divide is a call into the runtime, and the filters that
// report every row of a fast pass make it a thousand times a run.
constexpr int32_t Percent(int64_t done, int64_t total) {
    if (total <= 0) return 0;
    constexpr uint64_t kLargestNarrowDone = UINT32_MAX / 100;
    if (uint64_t(done) <= kLargestNarrowDone && uint64_t(total) <= UINT32_MAX) {
        return static_cast<int32_t>(uint32_t(done) * 100u / uint32_t(total));
    }
    return static_cast<int32_t>(done * 100 / total);
}

// Reports the steps first..last (of total) of a loop whose remaining steps change nothing:
// each of them when everyStep, else each percentage they reach once, so that a count far
// beyond a filter's listed range costs a hundred calls rather than billions. False when
// cancelled.
bool ReportIdleSteps(int64_t first, int64_t last, int64_t total, bool everyStep);

ProgressCallback CurrentCallback();

// Makes a callback current for its lifetime; null again afterwards, on every exit. One run at
// a time per plug-in: the variable has no lock.
class CurrentCallbackScope {
  public:
    explicit CurrentCallbackScope(ProgressCallback callback);
    ~CurrentCallbackScope();
    CurrentCallbackScope(const CurrentCallbackScope&) = delete;
    CurrentCallbackScope& operator=(const CurrentCallbackScope&) = delete;
};

}  // namespace plugin
