// Every kernel export beside pixman, timed in the same process on the same 4096-pixel rows:
// each export at each level the processor runs, pixman's OVER, MULTIPLY and HSL_HUE, and the
// ratio of each export to the operator for its kind of mode. Then every export on an
// 8192 x 8192 image, row by row at the highest level, beside a plain loop over the same
// streams. The figures go to a file (figures.h) that chart_from_figures draws.
//
//   bench_beside_pixman [--figures=FILE] [--no-image] [benchmark flags]
//
// With --benchmark_repetitions=N each figure is the best of N runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export_catalogue.h"
#include "figures.h"
#include "image_streams.h"
#include "pixel_rate.h"
#include "pixman_rows.h"
#include "simd_level.h"

namespace {

using bench::Figure;
using bench::KernelExport;
using quillon::SimdLevel;

constexpr int32_t kRow = 4096;
constexpr int32_t kImageSide = 8192;
constexpr const char* kRate = "Mpix/s";

#if defined(__x86_64__)
constexpr const char* kTarget = "native-x86-64";
#else
constexpr const char* kTarget = "native";
#endif

bench::StreamBuffers& RowStreams() {
    static bench::StreamBuffers buffers(kRow);
    return buffers;
}

// The image's streams are made on first use: 832 MB that the row figures need not wait for.
bench::StreamBuffers& ImageStreams() {
    static bench::StreamBuffers buffers(size_t(kImageSide) * kImageSide);
    return buffers;
}

void Pixman(benchmark::State& state, const char* op) {
    bench::PixmanRow row(kRow);
    const pixman_op_t pixmanOp = bench::PixmanOperator(op);
    for (auto _ : state) {
        row.Composite(pixmanOp);
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kRow);
}

void Row(benchmark::State& state, const KernelExport* kernel, SimdLevel level) {
    quillon::ForceSimdLevelForTesting(level);
    const bench::Streams streams = RowStreams().At(0);
    for (auto _ : state) {
        kernel->run(streams, kRow);
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, kRow);
}

void Image(benchmark::State& state, const KernelExport* kernel) {
    quillon::ForceSimdLevelForTesting(quillon::SupportedSimdLevels().back());
    bench::StreamBuffers& image = ImageStreams();
    for (auto _ : state) {
        for (int32_t y = 0; y < kImageSide; ++y) {
            kernel->run(image.At(size_t(y) * kImageSide), kImageSide);
        }
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, int64_t(kImageSide) * kImageSide);
}

// The plain loops over the image's streams, a row at a time as the kernels go.
[[gnu::noinline]] void TwoInOneOut(uint32_t* d, const uint32_t* s, int32_t count) {
    for (int32_t i = 0; i < count; ++i) d[i] += s[i];
}
[[gnu::noinline]] void ThreeInOneOut(const uint32_t* a, const uint32_t* b, const uint8_t* m,
                                     uint32_t* out, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = a[i] + b[i] + m[i];
}

void ImageLoop(benchmark::State& state, bool threeInputs) {
    bench::StreamBuffers& image = ImageStreams();
    for (auto _ : state) {
        for (int32_t y = 0; y < kImageSide; ++y) {
            const bench::Streams s = image.At(size_t(y) * kImageSide);
            if (threeInputs) {
                ThreeInOneOut(s.a, s.b, s.mask8, s.c, kImageSide);
            } else {
                TwoInOneOut(s.a, s.b, kImageSide);
            }
        }
        benchmark::ClobberMemory();
    }
    bench::SetPixelRate(state, int64_t(kImageSide) * kImageSide);
}

std::string LoopName(bool threeInputs) {
    return threeInputs ? "loop-3in1out" : "loop-2in1out";
}

void RegisterAll(bool withImage) {
    for (const char* op : {"OVER", "MULTIPLY", "HSL_HUE"}) {
        benchmark::RegisterBenchmark((std::string("pixman/") + op).c_str(), Pixman, op)
            ->MinTime(0.2);
    }
    for (const KernelExport& kernel : bench::KernelExports()) {
        for (const SimdLevel level : quillon::SupportedSimdLevels()) {
            const std::string name = "row/" + kernel.name + "/" + quillon::SimdLevelName(level);
            benchmark::RegisterBenchmark(name.c_str(), Row, &kernel, level)->MinTime(0.2);
        }
    }
    if (!withImage) return;
    for (bool threeInputs : {false, true}) {
        benchmark::RegisterBenchmark(("image/" + LoopName(threeInputs)).c_str(), ImageLoop,
                                     threeInputs)
            ->Iterations(2)
            ->UseRealTime();
    }
    for (const KernelExport& kernel : bench::KernelExports()) {
        benchmark::RegisterBenchmark(("image/" + kernel.name).c_str(), Image, &kernel)
            ->Iterations(1)
            ->UseRealTime();
    }
}

// Keeps the best rate of each benchmark over its repetitions (--benchmark_repetitions=N), and
// prints as the console reporter does. On a shared machine the best of a few runs is the one
// least disturbed by other work, for the kernels and for pixman alike.
class RateCollector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const auto rate = run.counters.find(kRate);
            if (rate == run.counters.end()) continue;
            double& best = rates[run.run_name.function_name];
            if (rate->second.value > best) best = rate->second.value;
        }
    }
    std::map<std::string, double> rates;
};

double RateOf(const std::map<std::string, double>& rates, const std::string& name) {
    const auto found = rates.find(name);
    return found == rates.end() ? 0 : found->second;
}

std::vector<Figure> FiguresOf(const std::map<std::string, double>& rates) {
    std::vector<Figure> figures;
    for (const char* op : {"OVER", "MULTIPLY", "HSL_HUE"}) {
        const double mpix = RateOf(rates, std::string("pixman/") + op);
        if (mpix == 0) continue;
        figures.push_back({kTarget, "pixman", std::string("pixman-") + op, "pixman", mpix,
                           std::string("pixman-") + op, mpix, 1});
    }
    for (const KernelExport& kernel : bench::KernelExports()) {
        const std::string op = bench::PixmanOperatorName(kernel.kind);
        const double pixman = RateOf(rates, "pixman/" + op);
        for (const SimdLevel level : quillon::SupportedSimdLevels()) {
            const std::string levelName = quillon::SimdLevelName(level);
            const double mpix = RateOf(rates, "row/" + kernel.name + "/" + levelName);
            if (mpix == 0) continue;  // filtered out of this run
            figures.push_back({kTarget, kernel.family, kernel.name, levelName, mpix, "pixman-" + op,
                               pixman, pixman > 0 ? mpix / pixman : 0});
        }
        const double image = RateOf(rates, "image/" + kernel.name);
        if (image > 0) {
            const std::string loop = LoopName(kernel.threeInputs);
            const double loopRate = RateOf(rates, "image/" + loop);
            figures.push_back({kTarget, kernel.family, kernel.name, "image", image, loop, loopRate,
                               loopRate > 0 ? image / loopRate : 0});
        }
    }
    return figures;
}

std::vector<std::string> MachineComments() {
    std::vector<std::string> comments;
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            comments.push_back("processor" + line.substr(line.find(':') + 1));
            break;
        }
    }
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    std::getline(loadavg, load);
    comments.push_back("load average at the end: " + load);
    comments.push_back(std::string("pixman ") + pixman_version_string());
    return comments;
}

void PrintSummary(const std::vector<Figure>& figures) {
    std::printf("\n%-7s %-26s %-7s %10s  %-16s %8s\n", "family", "export", "level", "Mpix/s",
                "beside", "ratio");
    for (const Figure& f : figures) {
        std::printf("%-7s %-26s %-7s %10.1f  %-16s %7.2fx\n", f.family.c_str(),
                    f.exportName.c_str(), f.level.c_str(), f.mpix, f.reference.c_str(), f.ratio);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string figuresPath = "beside_pixman.csv";
    bool withImage = true;
    std::vector<char*> passOn;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--figures=", 0) == 0) {
            figuresPath = argument.substr(10);
        } else if (argument == "--no-image") {
            withImage = false;
        } else {
            passOn.push_back(argv[i]);
        }
    }
    int passOnCount = int(passOn.size());
    benchmark::Initialize(&passOnCount, passOn.data());
    if (benchmark::ReportUnrecognizedArguments(passOnCount, passOn.data())) return 1;
    RegisterAll(withImage);
    RateCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const std::vector<Figure> figures = FiguresOf(collector.rates);
    // Nothing ran (--benchmark_list_tests, or a filter that matches nothing): an earlier run's
    // file stays as it was.
    if (figures.empty()) return 0;
    PrintSummary(figures);
    if (!bench::WriteFigures(figuresPath, MachineComments(), figures)) {
        std::fprintf(stderr, "cannot write %s\n", figuresPath.c_str());
        return 1;
    }
    std::printf("\nFigures: %s\n", figuresPath.c_str());
    return 0;
}
