// The console report of a benchmark run, followed by ratios of the times it measured: how many
// times faster one benchmark ran than another in the same process.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace rozadiv_bench {

struct Ratio {
    std::string label;
    std::string slower;  // benchmark names as the report prints them
    std::string faster;
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Counters in columns; colours only on a terminal.
    explicit RatioReporter(std::vector<Ratio> ratios);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> secondsPerIteration_;
};

}  // namespace rozadiv_bench
