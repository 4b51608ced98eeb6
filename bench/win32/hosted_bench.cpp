// hosted_bench: the kernel exports and the plug-ins' filters timed as a host calls them, with
// the libraries loaded at run time. The same program is built for Win32 (where it loads the
// DLLs beside itself, under Wine here) and natively (dlopen), so the two targets' figures come
// from one method and can be set side by side.
//
//   hosted_bench [--smoke] [--rounds N] [--only TEXT[,TEXT...]] [--csv FILE] [--keep-fastest FILE]
//       time every export and filter (or those whose names contain one of the TEXTs), print
//       the figures and write them as the run's file; --keep-fastest folds the figures into
//       FILE, which then holds each figure's fastest over every run that folded into it
//   hosted_bench --compare WIN32 NATIVE [--csv FILE] [--chart FILE]
//       the two runs' files side by side, with the ratio of each figure, written as the
//       comparison's file and as figures for the kernel chart
//   hosted_bench --unsettled FLOOR WIN32 NATIVE
//       the names whose ratio lies below FLOOR or above 1 / FLOOR, comma-separated on one
//       line (nothing when there are none): the list to give --only for more turns
//
// Every figure is the fastest of several rounds over the whole list, each round the best of
// several batches, so that a burst of load from elsewhere on a shared machine costs one
// sample, not one figure. A host's noise also comes in stretches longer than one run, which
// would fall on one target's run and not the other's: ./run bench therefore alternates short
// runs of the two targets, each folding into its own file, so that both sample the same
// stretches and the ratio compares like with like. The figures still far from even then get
// more turns of their own (--unsettled): a stretch that fell on one target's every turn of a
// figure shows there, and more turns for both targets are how the two come to meet it alike.
// --smoke runs everything once on a tiny row
// and image, to prove that everything loads and runs; its figures mean nothing.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "filter_timings.h"
#include "kernel_timings.h"
#include "loaded_module.h"
#include "quillon.h"
#include "selection.h"
#include "stopwatch.h"

namespace {

struct Settings {
    int rounds = 3;
    int rowPixels = 4096;
    int imageSide = 1024;
    hosted::BatchPlan kernelPlan{15, 0.002, 1.0};
    hosted::BatchPlan filterPlan{5, 0, 3.0};
};

Settings SmokeSettings() {
    return {1, 64, 32, {1, 0, 0}, {1, 0, 0}};
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hosted_bench [--smoke] [--rounds N] [--only TEXT[,TEXT...]] [--csv FILE]\n"
                 "                    [--keep-fastest FILE]\n"
                 "       hosted_bench --compare WIN32.csv NATIVE.csv [--csv FILE] [--chart FILE]\n"
                 "       hosted_bench --unsettled FLOOR WIN32.csv NATIVE.csv\n");
    return 2;
}

// The two runs' files joined, or false (said on stderr) when one cannot be read.
bool ReadComparison(const std::string& win32Path, const std::string& nativePath,
                    std::vector<hosted::Comparison>* comparisons) {
    std::vector<hosted::Figure> win32, native;
    for (const auto& [path, figures] : {std::pair{win32Path, &win32}, {nativePath, &native}}) {
        if (!hosted::ReadFigures(path, figures)) {
            std::fprintf(stderr, "hosted_bench: cannot read figures from %s\n", path.c_str());
            return false;
        }
    }
    *comparisons = hosted::Compare(win32, native);
    return true;
}

int Compare(const std::string& win32Path, const std::string& nativePath,
            const std::string& outputPath, const std::string& chartPath) {
    std::vector<hosted::Comparison> comparisons;
    if (!ReadComparison(win32Path, nativePath, &comparisons)) return 1;
    hosted::PrintComparison(comparisons);
    if (!outputPath.empty() && !hosted::WriteComparison(outputPath, comparisons)) {
        std::fprintf(stderr, "hosted_bench: cannot write %s\n", outputPath.c_str());
        return 1;
    }
    if (!chartPath.empty() && !hosted::WriteChartFigures(chartPath, comparisons)) {
        std::fprintf(stderr, "hosted_bench: cannot write %s\n", chartPath.c_str());
        return 1;
    }
    return 0;
}

int PrintUnsettled(double floor, const std::string& win32Path, const std::string& nativePath) {
    std::vector<hosted::Comparison> comparisons;
    if (!ReadComparison(win32Path, nativePath, &comparisons)) return 1;
    std::string list;
    for (const std::string& name : hosted::Unsettled(comparisons, floor)) {
        list += (list.empty() ? "" : ",") + name;
    }
    std::printf("%s\n", list.c_str());
    return 0;
}

// The figures of a file that earlier runs folded into, or none when there is no such file yet.
bool EarlierFastest(const std::string& path, std::vector<hosted::Figure>* figures) {
    if (!std::ifstream(path)) return true;
    return hosted::ReadFigures(path, figures);
}

bool Write(const std::string& path, const std::vector<hosted::Figure>& figures) {
    if (path.empty() || hosted::WriteFigures(path, figures)) return true;
    std::fprintf(stderr, "hosted_bench: cannot write %s\n", path.c_str());
    return false;
}

int Measure(const Settings& settings, const hosted::Selection& only, const std::string& outputPath,
            const std::string& fastestPath) {
    const hosted::ModuleNames names = hosted::TargetModuleNames();
    const hosted::LoadedModule kernels(names.kernels), effects(names.effects),
        neighbourhood(names.neighbourhood);
    for (const hosted::LoadedModule* module : {&kernels, &effects, &neighbourhood}) {
        if (!module->Loaded()) {
            std::fprintf(stderr, "hosted_bench: cannot load %s\n", module->Path().c_str());
            return 1;
        }
    }
    const auto feature = kernels.Find<QuillonProcessorFeature>("GetProcessorFeature");
    const char* levelSetting = std::getenv("QUILLON_SIMD_LEVEL");
    std::printf("%s: rows of %d pixels, %d x %d images, processor features %d, level %s\n",
                hosted::TargetName(), settings.rowPixels, settings.imageSide, settings.imageSide,
                feature != nullptr ? feature() : -1,
                levelSetting != nullptr ? levelSetting : "the fastest the processor runs");

    std::vector<hosted::Figure> figures;
    for (int round = 0; round < settings.rounds; ++round) {
        hosted::KeepFastest(
            &figures, hosted::TimeKernels(kernels, settings.rowPixels, settings.kernelPlan, only));
        for (const auto& [plugin, labels] : {std::pair{&effects, hosted::EffectLabels()},
                                             {&neighbourhood, hosted::NeighbourhoodLabels()}}) {
            hosted::KeepFastest(&figures, hosted::TimeFilters(*plugin, labels, settings.imageSide,
                                                              settings.filterPlan, only));
        }
    }
    hosted::PrintFigures(figures);
    if (!Write(outputPath, figures)) return 1;
    if (fastestPath.empty()) return 0;
    std::vector<hosted::Figure> fastest;
    if (!EarlierFastest(fastestPath, &fastest)) {
        std::fprintf(stderr, "hosted_bench: cannot read figures from %s\n", fastestPath.c_str());
        return 1;
    }
    hosted::KeepFastest(&fastest, figures);
    return Write(fastestPath, fastest) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::string outputPath, fastestPath, chartPath, only;
    std::vector<std::string> compared;
    double unsettledFloor = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--smoke") {
            settings = SmokeSettings();
        } else if (argument == "--rounds" && i + 1 < argc) {
            settings.rounds = std::atoi(argv[++i]);
            if (settings.rounds < 1) return Usage();
        } else if (argument == "--keep-fastest" && i + 1 < argc) {
            fastestPath = argv[++i];
        } else if (argument == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (argument == "--chart" && i + 1 < argc) {
            chartPath = argv[++i];
        } else if (argument == "--csv" && i + 1 < argc) {
            outputPath = argv[++i];
        } else if (argument == "--compare" && i + 2 < argc) {
            compared = {argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (argument == "--unsettled" && i + 3 < argc) {
            unsettledFloor = std::atof(argv[i + 1]);
            if (!(unsettledFloor > 0 && unsettledFloor <= 1)) return Usage();
            compared = {argv[i + 2], argv[i + 3]};
            i += 3;
        } else {
            return Usage();
        }
    }
    if (unsettledFloor > 0) return PrintUnsettled(unsettledFloor, compared[0], compared[1]);
    if (!compared.empty()) return Compare(compared[0], compared[1], outputPath, chartPath);
    return Measure(settings, hosted::Selection(only), outputPath, fastestPath);
}
