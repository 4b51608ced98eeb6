#include "figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace hosted {
namespace {

constexpr const char* kRunHeader = "target,group,name,pixels,mpix_per_s";
constexpr const char* kComparisonHeader =
    "group,name,pixels,win32_mpix_per_s,native_mpix_per_s,ratio";

// A line without the carriage return that a text-mode writer on Windows adds.
std::string Trimmed(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

constexpr const char* kChartHeader =
    "target,family,export,level,mpix,reference,reference_mpix,ratio";

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The kernel family an export belongs to, by the markers of its name.
std::string ChartFamily(const Figure& figure) {
    if (figure.group == "filter") return "filter";
    if (StartsWith(figure.name, "MMX_")) return "MMX";
    if (StartsWith(figure.name, "SSE_")) return "SSE";
    if (StartsWith(figure.name, "Merge")) return "merge";
    if (EndsWith(figure.name, "BrushPaintSSE2")) return "brush";
    if (figure.name == "Clear") return "memory";
    return "plain";
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(Trimmed(line));
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    return fields;
}

}  // namespace

const char* TargetName() {
#if defined(_WIN32)
    return "win32";
#else
    return "native";
#endif
}

void KeepFastest(std::vector<Figure>* best, const std::vector<Figure>& round) {
    for (const Figure& figure : round) {
        const auto same = std::find_if(best->begin(), best->end(), [&](const Figure& kept) {
            return kept.group == figure.group && kept.name == figure.name;
        });
        if (same == best->end()) {
            best->push_back(figure);
        } else if (figure.mpixPerSecond > same->mpixPerSecond) {
            *same = figure;
        }
    }
}

void PrintFigures(const std::vector<Figure>& figures) {
    std::printf("%-7s %-36s %9s %12s\n", "group", "name", "pixels", "Mpix/s");
    for (const Figure& figure : figures) {
        std::printf("%-7s %-36s %9ld %12.1f\n", figure.group.c_str(), figure.name.c_str(),
                    figure.pixels, figure.mpixPerSecond);
    }
}

bool WriteFigures(const std::string& path, const std::vector<Figure>& figures) {
    std::ofstream file(path, std::ios::binary);  // the same line ends on both targets
    file << kRunHeader << '\n';
    for (const Figure& figure : figures) {
        file << TargetName() << ',' << figure.group << ',' << figure.name << ',' << figure.pixels
             << ',' << figure.mpixPerSecond << '\n';
    }
    return bool(file.flush());
}

bool ReadFigures(const std::string& path, std::vector<Figure>* figures) {
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line) || Trimmed(line) != kRunHeader) return false;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() != 5) return false;
        figures->push_back({fields[1], fields[2], std::stol(fields[3]), std::stod(fields[4])});
    }
    return true;
}

std::vector<Comparison> Compare(const std::vector<Figure>& win32,
                                const std::vector<Figure>& native) {
    std::map<std::pair<std::string, std::string>, double> nativeRates;
    for (const Figure& figure : native) {
        nativeRates[{figure.group, figure.name}] = figure.mpixPerSecond;
    }
    std::vector<Comparison> comparisons;
    for (const Figure& figure : win32) {
        const auto found = nativeRates.find({figure.group, figure.name});
        const double nativeRate = found != nativeRates.end() ? found->second : 0;
        comparisons.push_back(
            {figure, nativeRate, nativeRate > 0 ? figure.mpixPerSecond / nativeRate : 0});
    }
    return comparisons;
}

std::vector<std::string> Unsettled(const std::vector<Comparison>& comparisons, double floor) {
    std::vector<std::string> names;
    for (const Comparison& c : comparisons) {
        if (c.ratio < floor || c.ratio * floor > 1) names.push_back(c.win32.name);
    }
    return names;
}

void PrintComparison(const std::vector<Comparison>& comparisons) {
    std::printf("%-7s %-36s %12s %12s %7s\n", "group", "name", "Win32 Mpix/s", "native Mpix/s",
                "ratio");
    for (const Comparison& c : comparisons) {
        std::printf("%-7s %-36s %12.1f %12.1f %7.2f\n", c.win32.group.c_str(), c.win32.name.c_str(),
                    c.win32.mpixPerSecond, c.nativeMpixPerSecond, c.ratio);
    }
}

bool WriteComparison(const std::string& path, const std::vector<Comparison>& comparisons) {
    std::ofstream file(path, std::ios::binary);
    file << kComparisonHeader << '\n';
    for (const Comparison& c : comparisons) {
        file << c.win32.group << ',' << c.win32.name << ',' << c.win32.pixels << ','
             << c.win32.mpixPerSecond << ',' << c.nativeMpixPerSecond << ',' << c.ratio << '\n';
    }
    return bool(file.flush());
}

bool WriteChartFigures(const std::string& path, const std::vector<Comparison>& comparisons) {
    std::ofstream file(path, std::ios::binary);
    file << kChartHeader << '\n';
    for (const Comparison& c : comparisons) {
        file << "win32-i686," << ChartFamily(c.win32) << ',' << c.win32.name << ",hosted,"
             << c.win32.mpixPerSecond << ",native-x86-64 hosted," << c.nativeMpixPerSecond << ','
             << c.ratio << '\n';
    }
    return bool(file.flush());
}

}  // namespace hosted
