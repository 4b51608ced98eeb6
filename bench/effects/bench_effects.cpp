// Colour to transparent and the Surface read/write paths on a 2048 x 2048 lent image, in
// Mpix/s, beside memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "filter_index.h"
#include "host_image.h"
#include "pixel.h"
#include "pixel_rate.h"
#include "plugin_api.h"
#include "surface.h"

namespace {

constexpr int32_t kSide = 2048;
constexpr int64_t kPixels = int64_t{kSide} * kSide;

// Half the pixels match the white key (their alpha is cleared again on every run).
plugin_test::HostImage& Image() {
    static plugin_test::HostImage image(kSide, kSide);
    static const bool filled = [] {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                image.At(x, y) = (x + y) % 2 ? 0xFFFFFFFF : plugin::MakePixel(x, y, x ^ y, 255);
            }
        }
        return true;
    }();
    (void)filled;
    return image;
}

void BM_ColourToTransparent(benchmark::State& state) {
    char name[PLUGIN_NAME_BYTES];
    EnumFilter(name, tamarind::kColourToTransparent);
    const int32_t values[] = {255, 255, 255, static_cast<int32_t>(state.range(0))};
    for (auto _ : state) {
        Execute(name, Image().Record(), 4, values);
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_ColourToTransparent)->Arg(0)->Arg(16);

// The lent image attached to a Surface for the length of a benchmark.
struct Attached {
    Attached() { surface.Attach(Image().Record()); }
    ~Attached() { surface.Detach(); }
    plugin::Surface surface;
};

const plugin::PixelRect kWhole{0, 0, kSide - 1, kSide - 1};

void BM_SurfaceReadRect(benchmark::State& state) {
    Attached attached;
    std::vector<plugin::Pixel32> buffer(kPixels);
    for (auto _ : state) {
        attached.surface.ReadRect(kWhole, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_SurfaceReadRect);

void BM_SurfaceWriteRect(benchmark::State& state) {
    Attached attached;
    std::vector<plugin::Pixel32> buffer(kPixels, 0x80808080);
    for (auto _ : state) {
        attached.surface.WriteRect(kWhole, buffer.data());
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_SurfaceWriteRect);

void BM_SurfaceGetPixel(benchmark::State& state) {
    Attached attached;
    for (auto _ : state) {
        plugin::Pixel32 sum = 0;
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                plugin::Pixel32 pixel = 0;
                attached.surface.GetPixel(x, y, &pixel);
                sum += pixel;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_SurfaceGetPixel);

void BM_SurfaceSetPixel(benchmark::State& state) {
    Attached attached;
    for (auto _ : state) {
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) attached.surface.SetPixel(x, y, 0xFFFFFFFF);
        }
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_SurfaceSetPixel);

void BM_Memcpy(benchmark::State& state) {
    std::vector<plugin::Pixel32> from(kPixels, 1), to(kPixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPixels * sizeof(plugin::Pixel32));
        benchmark::DoNotOptimize(to.data());
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}
BENCHMARK(BM_Memcpy);

}  // namespace

BENCHMARK_MAIN();
