// The clock every figure of the hosted benchmark comes from, and best-of-N timing on it.
#pragma once

#include <functional>

namespace hosted {

// A monotonic clock in seconds: QueryPerformanceCounter on Win32, CLOCK_MONOTONIC natively.
double SecondsNow();

struct BatchPlan {
    int batches;            // how many batches; the fastest one counts
    double minimumSeconds;  // a batch repeats the call until it lasts at least this long
    double budgetSeconds;   // stop early (after two batches) once this much time is spent
};

// Seconds per call of the fastest batch. The calls per batch are found first, doubling from
// one until a batch reaches the plan's minimum, so short kernels are timed over many calls
// and a long filter run is timed alone.
double BestSecondsPerCall(const std::function<void()>& call, const BatchPlan& plan,
                          const std::function<void()>& beforeEachCall = nullptr);

}  // namespace hosted
