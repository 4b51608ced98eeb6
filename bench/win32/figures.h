// One measured rate per export or filter, and the CSV files that carry them between the
// Win32 run, the native run and the chart.
//
// A run's file: the header `target,group,name,pixels,mpix_per_s`, then one line per figure
// (target `win32` or `native`, group `kernel` or `filter`, pixels per call).
// The comparison's file: `group,name,pixels,win32_mpix_per_s,native_mpix_per_s,ratio`, where
// ratio is Win32 over native; the chart's file is described at WriteChartFigures.
#pragma once

#include <string>
#include <vector>

namespace hosted {

struct Figure {
    std::string group;  // "kernel" or "filter"
    std::string name;   // the export's name, or plug-in/filter
    long pixels = 0;    // pixels per call
    double mpixPerSecond = 0;
};

// The target this program was built for.
const char* TargetName();

// Each figure of `round` where it is faster than the one of the same name in `best`, or
// appended when `best` has none.
void KeepFastest(std::vector<Figure>* best, const std::vector<Figure>& round);

void PrintFigures(const std::vector<Figure>& figures);
bool WriteFigures(const std::string& path, const std::vector<Figure>& figures);
// The figures of a run's file, or false when it cannot be read.
bool ReadFigures(const std::string& path, std::vector<Figure>* figures);

// A Win32 figure beside the native figure of the same group and name (0 when the native run
// has none), and Win32 over native (0 likewise).
struct Comparison {
    Figure win32;
    double nativeMpixPerSecond = 0;
    double ratio = 0;
};
std::vector<Comparison> Compare(const std::vector<Figure>& win32,
                                const std::vector<Figure>& native);

// The names of the figures whose ratio lies below `floor` or above 1 / floor (0 < floor <= 1):
// those a stretch of load may have slowed on one target only, which are worth timing again.
std::vector<std::string> Unsettled(const std::vector<Comparison>& comparisons, double floor);

void PrintComparison(const std::vector<Comparison>& comparisons);
bool WriteComparison(const std::string& path, const std::vector<Comparison>& comparisons);

// The Win32 figures in the layout the kernel chart reads (a header
// `target,family,export,level,mpix,reference,reference_mpix,ratio`): target `win32-i686`,
// family `MMX`, `plain`, `SSE`, `merge` or `brush` (`memory` for Clear, `filter` for a filter),
// level `hosted` (whatever level the library chose, as a host gets it), and as the reference
// the native figure, `native-x86-64 hosted`, with the ratio between them.
bool WriteChartFigures(const std::string& path, const std::vector<Comparison>& comparisons);

}  // namespace hosted
