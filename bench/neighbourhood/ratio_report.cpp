#include "ratio_report.h"

#include <unistd.h>

#include <cstdio>

namespace rozadiv_bench {

RatioReporter::RatioReporter(std::vector<Ratio> ratios)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      ratios_(std::move(ratios)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.iterations > 0) {
            secondsPerIteration_[run.benchmark_name()] =
                run.real_accumulated_time / double(run.iterations);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %12s %12s %9s\n", "ratio", "slower (s)", "faster (s)", "x");
    for (const Ratio& ratio : ratios_) {
        const auto slower = secondsPerIteration_.find(ratio.slower);
        const auto faster = secondsPerIteration_.find(ratio.faster);
        if (slower == secondsPerIteration_.end() || faster == secondsPerIteration_.end()) continue;
        std::printf("%-44s %12.4f %12.4f %9.2f\n", ratio.label.c_str(), slower->second,
                    faster->second, slower->second / faster->second);
    }
}

}  // namespace rozadiv_bench
