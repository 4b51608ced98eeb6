// Each geometric filter run as the host runs it (Execute, no callback) on a 1024 x 1024 lent
// image, in Mpix/s, beside memcpy of the same bytes. The image is restored before every run
// (outside the timing), so each run sees the same picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "filter_index.h"
#include "host_image.h"
#include "pixel.h"
#include "pixel_rate.h"
#include "plugin_api.h"
#include "random.h"

namespace {

constexpr int32_t kSide = 1024;
constexpr int64_t kPixels = int64_t{kSide} * kSide;

// A smooth picture with some noise, opaque except for a band of varying alpha.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> pixels(kPixels);
    uint32_t noise = 1;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int alpha = y < 64 ? x & 0xFF : 255;
            pixels[std::size_t(y) * kSide + x] =
                plugin::MakePixel(x ^ y, x + (noise >> 28), y * 3, alpha);
        }
    }
    return pixels;
}

void RunFilter(benchmark::State& state, int32_t filter, std::vector<int32_t> values) {
    static const std::vector<uint32_t> picture = Picture();
    plugin_test::HostImage image(kSide, kSide);
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, filter);
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t y = 0; y < kSide; ++y) {
            std::memcpy(&image.At(0, y), &picture[std::size_t(y) * kSide], kSide * 4);
        }
        plugin::SeedRandom(7);
        state.ResumeTiming();
        Execute(name, image.Record(), static_cast<int32_t>(values.size()), values.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}

void BM_RotateVertical(benchmark::State& state) {
    RunFilter(state, tamarind::kRotateVertical, {30, 300});
}
void BM_RotateHorizontal(benchmark::State& state) {
    RunFilter(state, tamarind::kRotateHorizontal, {30, 300});
}
void BM_CylinderMap(benchmark::State& state) {
    RunFilter(state, tamarind::kCylinderMap, {});
}
void BM_SphereMap(benchmark::State& state) {
    RunFilter(state, tamarind::kSphereMap, {});
}
void BM_ReduceSeams(benchmark::State& state) {
    RunFilter(state, tamarind::kReduceSeams, {32});
}
void BM_InterferenceWave(benchmark::State& state) {
    RunFilter(state, tamarind::kInterferenceWave, {48});
}
void BM_Wobble(benchmark::State& state) {
    RunFilter(state, tamarind::kWobble, {48, 48});
}
BENCHMARK(BM_RotateVertical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateHorizontal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CylinderMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceSeams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterferenceWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wobble)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint32_t> from(kPixels, 1), to(kPixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
