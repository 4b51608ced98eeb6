// Rozadiv's five filters on a 1024 x 1024 lent image, in Mpix/s, at their default and largest
// parameters, each beside the straightforward version of the same filter (every tap a
// bounds-checked read, every channel its own multiply-add) and, for the window sums, beside the
// plug-in's own scalar path. Every run starts from the same image.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#include "filter_index.h"
#include "host_image.h"
#include "pixel.h"
#include "pixel_rate.h"
#include "plugin_api.h"
#include "straightforward_filters.h"
#include "vector_path.h"

namespace {

constexpr int32_t kSide = 1024;
constexpr int64_t kPixels = int64_t{kSide} * kSide;

// Smooth gradients, hard edges and transparent patches, like a painted layer.
const straightforward::Image& Source() {
    static const straightforward::Image image = [] {
        straightforward::Image made{kSide, kSide, std::vector<uint32_t>(kPixels)};
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const int alpha = ((x / 64 + y / 64) % 5 == 0) ? 0 : 255 - (x ^ y) % 64;
                made.At(x, y) = plugin::MakePixel(x % 256, y % 256, ((x * y) >> 6) % 256, alpha);
            }
        }
        return made;
    }();
    return image;
}

void RunPlugin(benchmark::State& state, int32_t filter, std::vector<int32_t> values,
               rozadiv::VectorPath path) {
    rozadiv::ForceVectorPathForTesting(path);
    plugin_test::HostImage host(kSide, kSide);
    char name[PLUGIN_NAME_BYTES];
    EnumFilter(name, filter);
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t y = 0; y < kSide; ++y) {
            std::memcpy(&host.At(0, y), Source().pixels.data() + int64_t{y} * kSide,
                        kSide * sizeof(uint32_t));
        }
        state.ResumeTiming();
        Execute(name, host.Record(), int32_t(values.size()), values.data());
        benchmark::ClobberMemory();
    }
    rozadiv::ForceVectorPathForTesting(rozadiv::SupportedVectorPaths().back());
    bench::SetPixelRate(state, kPixels, "Mpix");
}

void RunStraightforward(
    benchmark::State& state,
    const std::function<straightforward::Image(const straightforward::Image&)>& filter) {
    for (auto _ : state) {
        straightforward::Image out = filter(Source());
        benchmark::DoNotOptimize(out.pixels.data());
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}

const rozadiv::VectorPath kFastest = rozadiv::SupportedVectorPaths().back();
const rozadiv::VectorPath kScalar = rozadiv::VectorPath::kScalar;

// ---- Eight-neighbour filter: default position 4 (the median), largest 8 ----
void BM_EightNeighbour(benchmark::State& state) {
    RunPlugin(state, rozadiv::kEightNeighbourFilter, {int32_t(state.range(0))}, kFastest);
}
void BM_EightNeighbourStraightforward(benchmark::State& state) {
    const int32_t position = int32_t(state.range(0));
    RunStraightforward(state, [position](const straightforward::Image& image) {
        return straightforward::EightNeighbourFilter(image, position);
    });
}
BENCHMARK(BM_EightNeighbour)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightNeighbourStraightforward)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// ---- Mean filter: no parameters ----
void BM_Mean(benchmark::State& state) {
    RunPlugin(state, rozadiv::kMeanFilter, {}, kFastest);
}
void BM_MeanStraightforward(benchmark::State& state) {
    RunStraightforward(state, straightforward::MeanFilter);
}
BENCHMARK(BM_Mean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeanStraightforward)->Unit(benchmark::kMillisecond);

// ---- Blur: default region size 7, largest 48 ----
void BM_Blur(benchmark::State& state) {
    RunPlugin(state, rozadiv::kBlur, {int32_t(state.range(0))}, kFastest);
}
void BM_BlurScalarPath(benchmark::State& state) {
    RunPlugin(state, rozadiv::kBlur, {int32_t(state.range(0))}, kScalar);
}
void BM_BlurStraightforward(benchmark::State& state) {
    const int32_t size = int32_t(state.range(0));
    RunStraightforward(state, [size](const straightforward::Image& image) {
        return straightforward::Blur(image, size);
    });
}
BENCHMARK(BM_Blur)->Arg(7)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurScalarPath)->Arg(7)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurStraightforward)->Arg(7)->Arg(48)->Unit(benchmark::kMillisecond);

// ---- Alpha-channel blur: no parameters ----
void BM_AlphaChannelBlur(benchmark::State& state) {
    RunPlugin(state, rozadiv::kAlphaChannelBlur, {}, kFastest);
}
void BM_AlphaChannelBlurScalarPath(benchmark::State& state) {
    RunPlugin(state, rozadiv::kAlphaChannelBlur, {}, kScalar);
}
void BM_AlphaChannelBlurStraightforward(benchmark::State& state) {
    RunStraightforward(state, straightforward::AlphaChannelBlur);
}
BENCHMARK(BM_AlphaChannelBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaChannelBlurScalarPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaChannelBlurStraightforward)->Unit(benchmark::kMillisecond);

// ---- Bleed: default opacity 20 and size 8, largest 255 and 100 ----
void BM_Bleed(benchmark::State& state) {
    RunPlugin(state, rozadiv::kBleed, {int32_t(state.range(0)), int32_t(state.range(1))}, kFastest);
}
void BM_BleedStraightforward(benchmark::State& state) {
    const auto opacity = uint8_t(state.range(0));
    const int32_t size = int32_t(state.range(1));
    RunStraightforward(state, [opacity, size](const straightforward::Image& image) {
        return straightforward::Bleed(image, opacity, size);
    });
}
BENCHMARK(BM_Bleed)->Args({20, 8})->Args({255, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BleedStraightforward)->Args({20, 8})->Args({255, 100})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
