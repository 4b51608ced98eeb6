#include "stopwatch.h"

#include <algorithm>
#include <limits>

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

namespace hosted {

double SecondsNow() {
#if defined(_WIN32)
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
#else
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
#endif
}

namespace {

// Seconds of `calls` calls, without the time spent in beforeEachCall.
double TimeBatch(const std::function<void()>& call, long calls,
                 const std::function<void()>& beforeEachCall) {
    double spent = 0;
    if (beforeEachCall) {
        for (long i = 0; i < calls; ++i) {
            beforeEachCall();
            const double start = SecondsNow();
            call();
            spent += SecondsNow() - start;
        }
        return spent;
    }
    const double start = SecondsNow();
    for (long i = 0; i < calls; ++i) call();
    return SecondsNow() - start;
}

}  // namespace

double BestSecondsPerCall(const std::function<void()>& call, const BatchPlan& plan,
                          const std::function<void()>& beforeEachCall) {
    const double started = SecondsNow();
    long calls = 1;
    double seconds = TimeBatch(call, calls, beforeEachCall);
    while (seconds < plan.minimumSeconds && calls < (1L << 24)) {
        calls *= 2;
        seconds = TimeBatch(call, calls, beforeEachCall);
    }
    double best = seconds / double(calls);
    for (int batch = 1; batch < plan.batches; ++batch) {
        if (batch >= 2 && SecondsNow() - started > plan.budgetSeconds) break;
        best = std::min(best, TimeBatch(call, calls, beforeEachCall) / double(calls));
    }
    return best;
}

}  // namespace hosted
