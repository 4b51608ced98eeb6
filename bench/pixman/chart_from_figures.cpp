// Draws figures files (figures.h) as one self-contained HTML page: for each kernel family, every
// export's Mpix/s at each level and on the image, beside the pixman operator it is measured
// against, on a logarithmic scale so that HLS rates and lane rates both read.
//
//   chart_from_figures OUT.html FIGURES.csv [MORE.csv...]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "figures.h"

namespace {

using bench::Figure;

constexpr double kLowest = 10, kHighest = 20000;  // Mpix/s at the ends of the scale
constexpr int kLabelWidth = 230, kPlotWidth = 640, kBarHeight = 11, kGap = 7;

double X(double mpix) {
    const double clamped = std::fmin(std::fmax(mpix, kLowest), kHighest);
    return kLabelWidth +
           kPlotWidth * std::log10(clamped / kLowest) / std::log10(kHighest / kLowest);
}

std::string Colour(const std::string& level) {
    if (level == "scalar") return "#9aa5b1";
    if (level == "sse2") return "#4e79a7";
    if (level == "avx2") return "#f28e2b";
    if (level == "image") return "#59a14f";
    return "#555555";  // pixman
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : "%.1f", value);
    return text;
}

struct Bar {
    std::string label;
    std::string colour;
    double mpix;
    std::string note;
};

// One export: a bar per figure of it, and one for what it is measured against.
std::vector<Bar> BarsOf(const std::vector<const Figure*>& figures, bool severalTargets) {
    std::vector<Bar> bars;
    std::string reference;
    double referenceMpix = 0;
    for (const Figure* f : figures) {
        const std::string prefix = severalTargets ? f->target + " " : "";
        const std::string note =
            Number(f->mpix) + " (" + Number(f->ratio) + "x " + f->reference + ")";
        bars.push_back({prefix + f->level, Colour(f->level), f->mpix, note});
        if (f->level != "image") {
            reference = f->reference;
            referenceMpix = f->referenceMpix;
        }
    }
    if (referenceMpix > 0)
        bars.push_back({reference, Colour("pixman"), referenceMpix, Number(referenceMpix)});
    return bars;
}

void DrawFamily(std::ofstream& out, const std::string& family,
                const std::vector<std::pair<std::string, std::vector<const Figure*>>>& exports,
                bool severalTargets) {
    int height = 30;
    for (const auto& [name, figures] : exports) {
        height += int(BarsOf(figures, severalTargets).size()) * kBarHeight + kGap + 14;
    }
    out << "<h2>" << family << "</h2>\n<svg width='" << kLabelWidth + kPlotWidth + 260
        << "' height='" << height << "' font-family='sans-serif' font-size='10'>\n";
    for (double tick = kLowest; tick <= kHighest; tick *= 10) {
        out << "<line x1='" << X(tick) << "' x2='" << X(tick) << "' y1='14' y2='" << height
            << "' stroke='#ddd'/><text x='" << X(tick) << "' y='10' text-anchor='middle'>"
            << Number(tick) << "</text>\n";
    }
    int y = 24;
    for (const auto& [name, figures] : exports) {
        out << "<text x='0' y='" << y + 10 << "' font-weight='bold'>" << name << "</text>\n";
        y += 14;
        for (const Bar& bar : BarsOf(figures, severalTargets)) {
            out << "<text x='" << kLabelWidth - 4 << "' y='" << y + kBarHeight - 2
                << "' text-anchor='end'>" << bar.label << "</text><rect x='" << kLabelWidth
                << "' y='" << y << "' width='" << X(bar.mpix) - kLabelWidth << "' height='"
                << kBarHeight - 2 << "' fill='" << bar.colour << "'/><text x='" << X(bar.mpix) + 4
                << "' y='" << y + kBarHeight - 2 << "'>" << bar.note << "</text>\n";
            y += kBarHeight;
        }
        y += kGap;
    }
    out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: chart_from_figures OUT.html FIGURES.csv [MORE.csv...]\n");
        return 2;
    }
    std::vector<Figure> figures;
    for (int i = 2; i < argc; ++i) {
        const std::vector<Figure> read = bench::ReadFigures(argv[i]);
        if (read.empty()) std::fprintf(stderr, "no figures in %s\n", argv[i]);
        figures.insert(figures.end(), read.begin(), read.end());
    }
    if (figures.empty()) return 1;

    // Families in a fixed order, exports in the order they were measured.
    std::map<std::string, bool> targets;
    std::map<std::string, std::vector<std::pair<std::string, std::vector<const Figure*>>>> families;
    for (const Figure& f : figures) {
        targets[f.target] = true;
        if (f.family == "pixman") continue;
        auto& exports = families[f.family];
        auto found = exports.begin();
        while (found != exports.end() && found->first != f.exportName) ++found;
        if (found == exports.end()) found = exports.insert(exports.end(), {f.exportName, {}});
        found->second.push_back(&f);
    }
    std::ofstream out(argv[1]);
    out << "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>quillon beside "
           "pixman</title></head>\n<body style='font-family:sans-serif'>\n<h1>quillon kernels "
           "beside pixman (Mpix/s, one core, log scale)</h1>\n<p>Rows of 4096 pixels at each "
           "level, beside the pixman operator for the kind of mode; <i>image</i>: an 8192 x 8192 "
           "image row by row at the highest level, beside a plain loop over the same "
           "streams.</p>\n";
    for (const char* family : {"MMX", "plain", "SSE", "merge", "brush"}) {
        const auto found = families.find(family);
        if (found != families.end()) DrawFamily(out, family, found->second, targets.size() > 1);
    }
    out << "</body></html>\n";
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("Chart: %s\n", argv[1]);
    return 0;
}
