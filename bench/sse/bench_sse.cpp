// The SSE row kernels and the brush kernels on rows of 64, 1024 and 4096 pixels, each at the
// scalar level and at the SSE2 level, beside memcpy of the same bytes. Rows are blended in
// place over and over, as a host blends layer after layer onto one row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "kernel_families.h"
#include "mode_exports.h"
#include "pixel_rate.h"
#include "quillon.h"
#include "simd_level.h"

namespace quillon {
namespace {

constexpr int32_t kRowLengths[] = {64, 1024, 4096};

struct Rows {
    explicit Rows(int32_t count) : destination(count), source(count), mask(count), table(256) {
        std::mt19937 generator(count);
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = generator();
            source[i] = generator();
            mask[i] = generator() % 257;
        }
        // What a host builds for a layer at three quarters opacity.
        for (int alpha = 0; alpha < 256; ++alpha) table[alpha] = (alpha * 3 / 4 * 256 + 127) / 255;
    }
    std::vector<Pixel32> destination, source;
    std::vector<int32_t> mask, table;
};

void RowBlendAtLevel(benchmark::State& state, QuillonRowBlend kernel, SimdLevel level,
                     int32_t count) {
    ForceSimdLevelForTesting(level);
    Rows rows(count);
    for (auto _ : state) {
        kernel(rows.destination.data(), rows.source.data(), count, rows.table.data());
        benchmark::DoNotOptimize(rows.destination.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, count);
}

void BrushPaintAtLevel(benchmark::State& state, QuillonBrushPaint kernel, SimdLevel level,
                       int32_t count) {
    ForceSimdLevelForTesting(level);
    Rows rows(count);
    for (auto _ : state) {
        kernel(count, rows.destination.data(), rows.source.data(), rows.mask.data(), 256);
        benchmark::DoNotOptimize(rows.destination.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, count);
}

void Memcpy(benchmark::State& state, int32_t count) {
    Rows rows(count);
    for (auto _ : state) {
        std::memcpy(rows.destination.data(), rows.source.data(), sizeof(Pixel32) * count);
        benchmark::DoNotOptimize(rows.destination.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, count);
}

template <class Kernel, class Run>
void RegisterAtEveryLevel(const char* name, Kernel kernel, Run run) {
    for (SimdLevel level : SupportedSimdLevels()) {
        for (int32_t count : kRowLengths) {
            const std::string label =
                std::string(name) + "/" + SimdLevelName(level) + "/" + std::to_string(count);
            benchmark::RegisterBenchmark(label.c_str(), run, kernel, level, count)->MinTime(0.05);
        }
    }
}

void RegisterAll() {
    for (int32_t count : kRowLengths) {
        benchmark::RegisterBenchmark(("memcpy/" + std::to_string(count)).c_str(), Memcpy, count)
            ->MinTime(0.05);
    }
    testing::VisitModeExports(
        [&]<template <class> class Family, class Mode>(const char* name, auto entry) {
            if constexpr (std::is_same_v<Family<Mode>, SseRow<Mode>>) {
                RegisterAtEveryLevel(name, entry, RowBlendAtLevel);
            } else if constexpr (std::is_same_v<Family<Mode>, BrushRow<Mode>>) {
                RegisterAtEveryLevel(name, entry, BrushPaintAtLevel);
            }
        });
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    quillon::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
