// Every row kernel of the export list at each instruction-set level, in Mpix/s, beside a memcpy
// of the same bytes, on rows of 64, 1024 and 4096 pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "pixel_rate.h"
#include "quillon.h"
#include "row_inputs.h"
#include "signature_benchmarks.h"
#include "simd_level.h"

namespace {

void RowLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(64)->Arg(1024)->Arg(4096);
}

void ReportPixels(benchmark::State& state, int32_t count) {
    const int64_t pixels = int64_t(state.iterations()) * count;
    state.SetItemsProcessed(pixels);
    bench::SetPixelRate(state, count);
}

void RegisterKernel(const std::string& name, const bench::KernelBody& body) {
    if (!body) return;
    for (const quillon::SimdLevel level : quillon::SupportedSimdLevels()) {
        const std::string label = name + "/" + quillon::SimdLevelName(level);
        benchmark::RegisterBenchmark(label.c_str(), [body, level](benchmark::State& state) {
            quillon::ForceSimdLevelForTesting(level);
            const auto count = int32_t(state.range(0));
            body(state, count);
            ReportPixels(state, count);
        })->Apply(RowLengths);
    }
}

// The floor every kernel is measured against: moving the destination row's bytes.
void Memcpy(benchmark::State& state) {
    const auto count = int32_t(state.range(0));
    bench::RowInputs rows(count);
    for (auto _ : state) {
        std::memcpy(rows.destination.data(), rows.source.data(), sizeof(uint32_t) * count);
        benchmark::DoNotOptimize(rows.destination.data());
        benchmark::ClobberMemory();
    }
    ReportPixels(state, count);
}

void RegisterAll() {
    benchmark::RegisterBenchmark("memcpy", Memcpy)->Apply(RowLengths);
#define QUILLON_BENCH_EXPORT(signature, name, family, mode) \
    RegisterKernel(#name, bench::BodyFor(&name));
    QUILLON_EXPORTS(QUILLON_BENCH_EXPORT)
#undef QUILLON_BENCH_EXPORT
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
