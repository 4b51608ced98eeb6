// Every merge export on 1024- and 4096-pixel rows at mask densities 0, 50 and 100 %, at each
// level, beside a memcpy of the same row. Reported in Mpix/s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kernel_rows.h"
#include "level_guard.h"
#include "merge_exports.h"
#include "pixel_rate.h"

namespace {

using quillon::SimdLevel;
using quillon::testing::LevelGuard;
using quillon::testing::MergeExport;

constexpr int32_t kRowLengths[] = {1024, 4096};
constexpr int kMaskDensities[] = {0, 50, 100};
constexpr int32_t kOpacity = 200;

struct Rows {
    std::vector<uint32_t> lower, upper, out;
    std::vector<uint8_t> mask;
};

Rows RandomRows(int32_t count, int density) {
    std::mt19937 random(uint32_t(count * 100 + density));
    Rows rows{std::vector<uint32_t>(count), std::vector<uint32_t>(count),
              std::vector<uint32_t>(count), std::vector<uint8_t>(count)};
    for (int32_t i = 0; i < count; ++i) {
        rows.lower[i] = random();
        rows.upper[i] = random();
        rows.mask[i] = quillon::testing::RandomMaskByte(random, density);
    }
    return rows;
}

void MergeRow(benchmark::State& state, MergeExport merge, SimdLevel level, int32_t count,
              int density) {
    const LevelGuard scoped(level);
    Rows rows = RandomRows(count, density);
    for (auto _ : state) {
        merge.run(rows.lower.data(), rows.upper.data(), count, rows.mask.data(), rows.out.data(),
                  kOpacity);
        benchmark::DoNotOptimize(rows.out.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, count);
}

void CopyRow(benchmark::State& state, int32_t count) {
    Rows rows = RandomRows(count, 0);
    for (auto _ : state) {
        std::memcpy(rows.out.data(), rows.lower.data(), sizeof(uint32_t) * size_t(count));
        benchmark::DoNotOptimize(rows.out.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, count);
}

void RegisterAll() {
    for (int32_t count : kRowLengths) {
        benchmark::RegisterBenchmark(("memcpy/" + std::to_string(count)).c_str(), CopyRow, count)
            ->MinTime(0.1);
    }
    for (const MergeExport& merge : quillon::testing::MergeExports()) {
        for (int32_t count : kRowLengths) {
            for (int density : kMaskDensities) {
                for (SimdLevel level : quillon::SupportedSimdLevels()) {
                    const std::string name = std::string(merge.name) + "/" + std::to_string(count) +
                                             "/mask" + std::to_string(density) + "/" +
                                             quillon::SimdLevelName(level);
                    benchmark::RegisterBenchmark(name.c_str(), MergeRow, merge, level, count,
                                                 density)
                        ->MinTime(0.1);
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
