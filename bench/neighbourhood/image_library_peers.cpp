#include "image_library_peers.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstdint>

#include "pixel_rate.h"
#include "source_image.h"
#include "straightforward_filters.h"

namespace rozadiv_bench {
namespace {

// The source as a 4-band uchar image in memory (bytes B, G, R, A per pixel).
VipsImage* SourceImage() {
    const straightforward::Image& source = Source();
    return vips_image_new_from_memory(source.pixels.data(), source.pixels.size() * 4, kSide, kSide,
                                      4, VIPS_FORMAT_UCHAR);
}

// Evaluates an operation's result to memory, which forces the whole pipeline to run.
void Evaluate(benchmark::State& state, VipsImage* out) {
    size_t bytes = 0;
    void* pixels = vips_image_write_to_memory(out, &bytes);
    if (pixels == nullptr) state.SkipWithError(vips_error_buffer());
    benchmark::DoNotOptimize(pixels);
    g_free(pixels);
    g_object_unref(out);
}

// The blur's own integer weights of a region size as a libvips mask; scale = their sum.
VipsImage* BlurMask(int32_t regionSize) {
    const int32_t radius = regionSize / 2, side = 2 * radius + 1;
    const std::vector<int32_t> weights = straightforward::BlurWeights(radius);
    VipsImage* mask = vips_image_new_matrix(side, side);
    double sum = 0;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            *VIPS_MATRIX(mask, x, y) = weights[std::size_t(y) * side + x];
            sum += weights[std::size_t(y) * side + x];
        }
    }
    vips_image_set_double(mask, "scale", sum);
    vips_image_set_double(mask, "offset", 0);
    return mask;
}

void BM_VipsConv(benchmark::State& state) {
    VipsImage* in = SourceImage();
    VipsImage* mask = BlurMask(int32_t(state.range(0)));
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_conv(in, &out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        Evaluate(state, out);
    }
    g_object_unref(mask);
    g_object_unref(in);
    bench::SetPixelRate(state, kPixels, "Mpix");
}

void BM_VipsRank(benchmark::State& state) {
    VipsImage* in = SourceImage();
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_rank(in, &out, 3, 3, 4, nullptr) != 0) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        Evaluate(state, out);
    }
    g_object_unref(in);
    bench::SetPixelRate(state, kPixels, "Mpix");
}

}  // namespace

bool RegisterImageLibraryPeers(const char* programName) {
    if (VIPS_INIT(programName) != 0) return false;
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    benchmark::RegisterBenchmark("BM_VipsConv", BM_VipsConv)
        ->Arg(48)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VipsRank", BM_VipsRank)->Unit(benchmark::kMillisecond);
    return true;
}

}  // namespace rozadiv_bench
