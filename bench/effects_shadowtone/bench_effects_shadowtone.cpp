// Drop shadow, alpha boundary shrink and expand, and screen tone (with and without dither) on a
// 1024 x 1024 lent image, in Mpix/s. The image is a soft-edged disc on transparency, restored
// before every run; the tone filter reads the demo's Filter folder, made in a folder of the
// benchmark's own through the host-folder seam.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filter_index.h"
#include "host_image.h"
#include "pixel.h"
#include "pixel_rate.h"
#include "platform.h"
#include "plugin_api.h"

namespace {

constexpr int32_t kSide = 1024;
constexpr int64_t kPixels = int64_t{kSide} * kSide;

// A disc of radius 400 with a 24-pixel alpha ramp, coloured by position.
const std::vector<uint32_t>& Original() {
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> made(kPixels);
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const double r = std::hypot(x - 512.0, y - 512.0);
                const int alpha = r < 400 ? 255 : r < 424 ? int(255 * (424 - r) / 24) : 0;
                made[std::size_t(y) * kSide + x] =
                    plugin::MakePixel(x / 4, y / 4, (x ^ y) / 8, alpha);
            }
        }
        return made;
    }();
    return pixels;
}

plugin_test::HostImage& Image() {
    static plugin_test::HostImage image(kSide, kSide);
    return image;
}

void Restore() {
    const std::vector<uint32_t>& original = Original();
    for (int32_t y = 0; y < kSide; ++y) {
        std::memcpy(&Image().At(0, y), original.data() + std::size_t(y) * kSide, kSide * 4);
    }
}

// The demo's Filter folder, copied beside the benchmark executable into a folder of its own.
void UseDemoFilterFolder() {
    namespace fs = std::filesystem;
    static const bool made = [] {
        const fs::path own = fs::path(platform::HostExecutableFolder()) / "bench_shadowtone_host";
        fs::remove_all(own);
        fs::create_directories(own);
        fs::copy(fs::path(platform::HostExecutableFolder()) / "Filter", own / "Filter",
                 fs::copy_options::recursive);
        platform::SetHostExecutableFolderForTesting(own.string());
        return true;
    }();
    (void)made;
}

void RunFilter(benchmark::State& state, int32_t filter, std::vector<int32_t> values) {
    char name[PLUGIN_NAME_BYTES];
    EnumFilter(name, filter);
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        Execute(name, Image().Record(), int32_t(values.size()), values.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}

void BM_DropShadow(benchmark::State& state) {
    RunFilter(state, tamarind::kDropShadow, {135, 12, 200, int32_t(state.range(0))});
}
BENCHMARK(BM_DropShadow)->Arg(3)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ShrinkAlphaBoundary(benchmark::State& state) {
    RunFilter(state, tamarind::kShrinkAlphaBoundary, {200, int32_t(state.range(0))});
}
BENCHMARK(BM_ShrinkAlphaBoundary)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ExpandAlphaBoundary(benchmark::State& state) {
    RunFilter(state, tamarind::kExpandAlphaBoundary, {200, int32_t(state.range(0))});
}
BENCHMARK(BM_ExpandAlphaBoundary)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ScreenTone(benchmark::State& state) {
    UseDemoFilterFolder();
    RunFilter(state, tamarind::kScreenTone, {int32_t(state.range(0)), 8});
}
BENCHMARK(BM_ScreenTone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
