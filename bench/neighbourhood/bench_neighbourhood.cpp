// Rozadiv's five filters on a 1024 x 1024 random RGBA image lent as a host lends it, in Mpix/s,
// at their default and largest parameters and on every vector path the processor runs (the
// scalar path of the bleed is its pixel-after-pixel definition), beside the straightforward
// versions of the filters (every tap a bounds-checked read) and, where it is installed, libvips.
// The ratios at the end compare runs of the same process. One thread throughout: pin the
// program to one core (taskset) for steady figures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "filter_index.h"
#include "host_image.h"
#include "pixel_rate.h"
#include "plugin_api.h"
#include "ratio_report.h"
#include "source_image.h"
#include "straightforward_filters.h"
#include "vector_path.h"

#if defined(ROZADIV_BENCH_WITH_VIPS)
#include "image_library_peers.h"
#endif

namespace {

using rozadiv::VectorPath;
using rozadiv_bench::kPixels;
using rozadiv_bench::kSide;
using rozadiv_bench::Source;

void RunPlugin(benchmark::State& state, int32_t filter, const std::vector<int32_t>& values,
               VectorPath path) {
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

using Straightforward = std::function<straightforward::Image(const straightforward::Image&)>;

void RunStraightforward(benchmark::State& state, const Straightforward& filter) {
    for (auto _ : state) {
        straightforward::Image out = filter(Source());
        benchmark::DoNotOptimize(out.pixels.data());
    }
    bench::SetPixelRate(state, kPixels, "Mpix");
}

// A filter's benchmarks: "BM_<name>/<path>" for each path, and "BM_<name>/straightforward".
struct FilterCase {
    std::string name;
    int32_t filter;
    std::vector<int32_t> values;
    std::vector<VectorPath> paths;
    Straightforward straightforwardRun;  // empty: none
};

std::string Name(const std::string& filter, VectorPath path) {
    return "BM_" + filter + "/" + rozadiv::VectorPathName(path);
}

void Register(const FilterCase& c) {
    for (const VectorPath path : c.paths) {
        benchmark::RegisterBenchmark(Name(c.name, path).c_str(), [c,
                                                                  path](benchmark::State& state) {
            RunPlugin(state, c.filter, c.values, path);
        })->Unit(benchmark::kMillisecond);
    }
    if (c.straightforwardRun) {
        benchmark::RegisterBenchmark(
            ("BM_" + c.name + "/straightforward").c_str(),
            [c](benchmark::State& state) { RunStraightforward(state, c.straightforwardRun); })
            ->Unit(benchmark::kMillisecond);
    }
}

const std::vector<VectorPath> kAllPaths = rozadiv::SupportedVectorPaths();
const VectorPath kFastest = kAllPaths.back();
const std::vector<VectorPath> kVectorPaths(kAllPaths.begin() + 1, kAllPaths.end());

std::vector<FilterCase> Cases() {
    using straightforward::Image;
    std::vector<FilterCase> cases;
    for (const int32_t position : {4, 8}) {
        cases.push_back({"Order" + std::to_string(position),
                         rozadiv::kEightNeighbourFilter,
                         {position},
                         kAllPaths,
                         [position](const Image& image) {
                             return straightforward::EightNeighbourFilter(image, position);
                         }});
    }
    cases.push_back({"Mean", rozadiv::kMeanFilter, {}, kAllPaths, straightforward::MeanFilter});
    for (const int32_t size : {7, 48}) {
        cases.push_back(
            {"Blur" + std::to_string(size),
             rozadiv::kBlur,
             {size},
             kAllPaths,
             [size](const Image& image) { return straightforward::Blur(image, size); }});
    }
    cases.push_back({"AlphaChannelBlur",
                     rozadiv::kAlphaChannelBlur,
                     {},
                     kAllPaths,
                     straightforward::AlphaChannelBlur});
    // Opacity 255, the slowest: every darker sample moves the pixel all the way.
    for (const int32_t size : {8, 20, 50, 100}) {
        Straightforward plain;
        if (size == 8 || size == 100) {
            plain = [size](const Image& image) { return straightforward::Bleed(image, 255, size); };
        }
        cases.push_back(
            {"Bleed" + std::to_string(size), rozadiv::kBleed, {255, size}, kAllPaths, plain});
    }
    return cases;
}

std::vector<rozadiv_bench::Ratio> Ratios() {
    const std::string fastest = rozadiv::VectorPathName(kFastest);
    std::vector<rozadiv_bench::Ratio> ratios;
    for (const char* size : {"8", "20", "50", "100"}) {
        const std::string bleed = std::string("Bleed") + size;
        ratios.push_back({"bleed " + std::string(size) + ": definition / " + fastest,
                          Name(bleed, VectorPath::kScalar), Name(bleed, kFastest)});
    }
    ratios.push_back({"bleed 100: straightforward / " + fastest, "BM_Bleed100/straightforward",
                      Name("Bleed100", kFastest)});
    ratios.push_back(
        {"blur 48: libvips conv / " + fastest, "BM_VipsConv/48", Name("Blur48", kFastest)});
    ratios.push_back(
        {"order 4: libvips rank / " + fastest, "BM_VipsRank", Name("Order4", kFastest)});
    for (const char* filter : {"Blur7", "Blur48", "Order4", "Order8", "Mean", "AlphaChannelBlur"}) {
        ratios.push_back({std::string(filter) + ": SSE2 / " + fastest,
                          Name(filter, VectorPath::kSse2), Name(filter, kFastest)});
    }
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const FilterCase& c : Cases()) Register(c);
#if defined(ROZADIV_BENCH_WITH_VIPS)
    if (!rozadiv_bench::RegisterImageLibraryPeers(argv[0])) return 1;
#endif
    rozadiv_bench::RatioReporter reporter(Ratios());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
