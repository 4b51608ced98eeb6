// The figures file: what bench_beside_pixman measured, one figure per line, which
// chart_from_figures draws. Figures of several runs (the native build, the Win32 build under
// Wine, another machine) may share one file or be drawn from several.
//
// The format is CSV with a header line; lines starting with '#' are comments (the machine and
// its load). The columns:
//   target      the build measured: native-x86-64, win32-i686, ...
//   family      the kernel family: MMX, plain, SSE, merge, brush
//   export      the export's name, or pixman-OVER, pixman-MULTIPLY, pixman-HSL_HUE for pixman
//               itself
//   level       scalar, sse2 or avx2 for a 4096-pixel row at that level (pixman: its own);
//               image for an 8192 x 8192 image row by row at the highest level
//   mpix        millions of pixels a second, on one core
//   reference   what the figure is set beside: the pixman operator for the export's kind of
//               mode (pixman-OVER for the lane modes, pixman-MULTIPLY for the per-channel
//               ones, pixman-HSL_HUE for HLS), or loop-2in1out / loop-3in1out, a plain loop
//               over the same streams of the image (d[i] += s[i], or three inputs into one)
//   reference_mpix   the reference's rate in the same run
//   ratio       mpix / reference_mpix
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string target, family, exportName, level;
    double mpix = 0;
    std::string reference;
    double referenceMpix = 0;
    double ratio = 0;
};

// Writes the header, the comment lines given (without their '#') and the figures.
bool WriteFigures(const std::string& path, const std::vector<std::string>& comments,
                  const std::vector<Figure>& figures);

// The figures of a file; comment lines and malformed lines are skipped.
std::vector<Figure> ReadFigures(const std::string& path);

}  // namespace bench
