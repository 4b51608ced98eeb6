// Alpha boundary shrink and expand: the twin filters that move the edge of the visible content
// by one pixel per pass, four-way, on the alpha channel alone. Every decision of a pass reads
// the image as the previous pass left it and the pass lands as one whole-image write, so a
// cancel keeps the finished passes and leaves no trace of the one it stopped.
#include <cstdint>

#include "allocation.h"
#include "filters.h"
#include "geometry_support.h"
#include "progress.h"

namespace tamarind {
namespace {

using plugin::Pixel32;

constexpr int32_t kOutside = -1;

// The alpha at (x, y), or kOutside beyond the image.
int32_t AlphaAt(const PixelReader& image, int32_t x, int32_t y) {
    Pixel32 pixel = 0;
    if (image.Get(x, y, &pixel) == 0) return kOutside;
    return plugin::ChannelOf(pixel, plugin::kAlpha);
}

// True when one of the four neighbours (left, right, above, below) satisfies the test.
template <typename Test>
bool AnyNeighbour(const PixelReader& image, int32_t x, int32_t y, Test test) {
    return test(AlphaAt(image, x - 1, y)) || test(AlphaAt(image, x + 1, y)) ||
           test(AlphaAt(image, x, y - 1)) || test(AlphaAt(image, x, y + 1));
}

bool IsShrinkEdge(const PixelReader& image, int32_t x, int32_t y, int32_t threshold) {
    return AlphaAt(image, x, y) >= threshold &&
           AnyNeighbour(image, x, y, [threshold](int32_t alpha) {
               return alpha == kOutside || alpha < threshold;
           });
}

bool IsExpandEdge(const PixelReader& image, int32_t x, int32_t y, int32_t threshold) {
    return AlphaAt(image, x, y) <= threshold &&
           AnyNeighbour(image, x, y, [threshold](int32_t alpha) {
               return alpha != kOutside && alpha > threshold;
           });
}

// Below the threshold or on the edge of what is left: transparent.
struct Shrink {
    static constexpr Pixel32 kAlpha = 0;
    static bool Moves(const PixelReader& image, int32_t x, int32_t y, int32_t alpha,
                      int32_t threshold) {
        return alpha < threshold || IsShrinkEdge(image, x, y, threshold);
    }
};

// Above the threshold or touching what is there: opaque.
struct Expand {
    static constexpr Pixel32 kAlpha = 255;
    static bool Moves(const PixelReader& image, int32_t x, int32_t y, int32_t alpha,
                      int32_t threshold) {
        return alpha > threshold || IsExpandEdge(image, x, y, threshold);
    }
};

// Passes beyond this (the listed range) that change nothing report each percentage once.
constexpr int32_t kReportEveryRowUpTo = 32;

template <typename Rule>
int32_t MoveAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    if (size.width == 0 || size.height == 0) return 0;
    // Each pass reads the image as the last one wrote it, through the same row table.
    const PixelReader image(surface);
    const plugin::PixelRect whole{0, 0, size.width - 1, size.height - 1};
    // A count beyond 32 bits (65 536 x 65 536 on Win32) is refused, never wrapped.
    plugin::WorkingBuffer<Pixel32> buffer = ImageBuffer(size);
    const int64_t totalRows = int64_t{passes} * size.height;
    for (int32_t pass = 0; pass < passes; ++pass) {
        surface.ReadRect(whole, buffer.data());
        bool changed = false;
        for (int32_t y = 0; y < size.height; ++y) {
            const int64_t rowsDone = int64_t{pass} * size.height + y;
            if (plugin::ReportProgress(0, plugin::Percent(rowsDone, totalRows)) != 0) return -1;
            Pixel32* const row = buffer.data() + std::size_t(y) * size.width;
            for (int32_t x = 0; x < size.width; ++x) {
                Pixel32 pixel = 0;
                image.Get(x, y, &pixel);
                const int32_t alpha = plugin::ChannelOf(pixel, plugin::kAlpha);
                if (Rule::Moves(image, x, y, alpha, threshold)) {
                    const Pixel32 moved = (pixel & plugin::kColourMask) | Rule::kAlpha << 24;
                    changed = changed || moved != pixel;
                    row[x] = moved;
                }
            }
        }
        surface.WriteRect(whole, buffer.data());
        // A pass that changed nothing leaves every later one the same image: those only
        // report (their writes would widen a dirty rectangle that already is the whole image).
        if (!changed) {
            const bool cancelled =
                !plugin::ReportIdleSteps(int64_t{pass + 1} * size.height, totalRows - 1, totalRows,
                                         passes <= kReportEveryRowUpTo);
            return cancelled ? -1 : 0;
        }
    }
    return 0;
}

}  // namespace

int32_t ShrinkAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    return MoveAlphaBoundary<Shrink>(surface, threshold, passes);
}

int32_t ExpandAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    return MoveAlphaBoundary<Expand>(surface, threshold, passes);
}

}  // namespace tamarind
