// How one call of each signature of the export list is timed on a row of `count` pixels. One
// overload per signature; a signature without one (processor identification, memory clear) is
// not benchmarked. A new signature needs only its overload here.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "quillon.h"
#include "row_inputs.h"

namespace bench {

using KernelBody = std::function<void(benchmark::State&, int32_t count)>;

// The row is blended in place again and again, so the timed loop holds nothing but the call.
inline KernelBody BodyFor(QuillonRowBlend kernel) {
    return [kernel](benchmark::State& state, int32_t count) {
        RowInputs rows(count);
        for (auto _ : state) {
            kernel(rows.destination.data(), rows.source.data(), count, rows.table.data());
            benchmark::ClobberMemory();
        }
    };
}

inline KernelBody BodyFor(QuillonRowBlendOneWeight kernel) {
    return [kernel](benchmark::State& state, int32_t count) {
        RowInputs rows(count);
        for (auto _ : state) {
            kernel(rows.destination.data(), rows.source.data(), count, 160);
            benchmark::ClobberMemory();
        }
    };
}

template <class OtherSignature>
KernelBody BodyFor(OtherSignature) {
    return nullptr;
}

}  // namespace bench
