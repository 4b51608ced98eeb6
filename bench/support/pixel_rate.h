// Millions of pixels a second, the rate every benchmark reports, under the counter name its
// suite reports it by.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

inline void SetPixelRate(benchmark::State& state, int64_t pixelsPerIteration,
                         const char* counter = "Mpix/s") {
    state.counters[counter] = benchmark::Counter(
        double(pixelsPerIteration) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace bench
