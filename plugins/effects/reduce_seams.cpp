// Seam reduction for tiling: within a band along each edge every pixel moves toward the pixel
// mirrored on the opposite edge, strongly at the edge, weakly at the band's inner end. First the
// left and right bands, then the top and bottom ones. The moving pixels are read from the
// surface as it changes, their references from a copy taken before each pair of bands, so
// overlapping bands blend twice; alpha is never touched.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "row_changes.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;

// w(i) = 128 (a - i + 1) / a: 128 + 128 / a at the edge, falling by 128 / a per step, never
// above 256. In 64 bits: 128 (a + 1) outgrows 32 bits for regions beyond 16 million.
int32_t BandWeight(int32_t i, int32_t region) {
    return static_cast<int32_t>(128 * (int64_t{region} - i + 1) / region);
}

// Each of blue, green, red: p - floor((p - q) * w / 256), always between p and q.
Pixel32 BlendToward(Pixel32 pixel, Pixel32 reference, int32_t weight) {
    Pixel32 result = pixel & ~plugin::kColourMask;
    for (int channel = plugin::kBlue; channel <= plugin::kRed; ++channel) {
        const int32_t p = ChannelOf(pixel, channel);
        const int32_t q = ChannelOf(reference, channel);
        result |= Pixel32(p - (((p - q) * weight) >> 8)) << (8 * channel);
    }
    return result;
}

// One pair of bands: band position i counts from the edge along an axis of `length`, and each
// band line runs `breadth` pixels across it. Position(i, j) is the image position.
struct BandAxis {
    int32_t length;
    int32_t breadth;
    bool alongRows;  // the bands are rows (top and bottom) rather than columns

    void Position(int32_t i, int32_t j, int32_t* x, int32_t* y) const {
        *x = alongRows ? j : i;
        *y = alongRows ? i : j;
    }
};

// The lines a pair of bands refers to, as they were before the pair: the first n and the last
// n along the axis (n the band's depth within the image), copied into two halves of a buffer.
// The bands never refer further in, so nothing else of the image needs a copy.
class BandReferences {
  public:
    static int32_t Depth(const BandAxis& axis, int32_t region) {
        return std::min(region, axis.length);
    }
    // Pixels for both halves, the most that Depth allows.
    static std::size_t Cells(const BandAxis& axis, int32_t region) {
        const uint64_t cells = 2 * uint64_t(Depth(axis, region)) * uint64_t(axis.breadth);
        if (cells > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
        return static_cast<std::size_t>(cells);
    }

    BandReferences(const Surface& surface, const BandAxis& axis, int32_t region,
                   WorkingBuffer<Pixel32>& cells)
        : axis_(axis),
          depth_(Depth(axis, region)),
          far_(cells.data() + std::size_t(depth_) * std::size_t(axis.breadth)),
          near_(cells.data()) {
        surface.ReadRect(Lines(0), near_);
        surface.ReadRect(Lines(axis.length - depth_), far_);
    }

    // The reference line at band position i (within the first or last depth lines): its
    // first pixel and the distance from one pixel to the next across the line. Each half is
    // row-major over its rectangle: depth wide for columns, breadth for rows.
    struct Line {
        const Pixel32* pixels;
        std::size_t stride;
    };
    Line At(int32_t i) const {
        const int32_t first = i < depth_ ? 0 : axis_.length - depth_;
        const Pixel32* const half = i < depth_ ? near_ : far_;
        const std::size_t line = std::size_t(i - first);
        if (axis_.alongRows) return {half + line * std::size_t(axis_.breadth), 1};
        return {half + line, std::size_t(depth_)};
    }

  private:
    // The depth lines from position first on.
    PixelRect Lines(int32_t first) const {
        int32_t x0, y0, x1, y1;
        axis_.Position(first, 0, &x0, &y0);
        axis_.Position(first + depth_ - 1, axis_.breadth - 1, &x1, &y1);
        return {x0, y0, x1, y1};
    }

    BandAxis axis_;
    int32_t depth_;
    Pixel32* far_;
    Pixel32* near_;
};

// Band line i of the image blended toward a reference line, pixel j of one toward pixel j of
// the other. Through the row table: per pixel, Surface::GetPixel and SetPixel reload the
// record's fields after every store, which on i686 costs a chain of spills.
template <bool kAlongRows>
void BlendLine(Pixel32* const* rows, int32_t i, int32_t breadth, BandReferences::Line reference,
               int32_t weight) {
    const std::size_t stride = kAlongRows ? 1 : reference.stride;
    for (int32_t j = 0; j < breadth; ++j) {
        Pixel32& pixel = kAlongRows ? rows[i][j] : rows[j][i];
        pixel = BlendToward(pixel, reference.pixels[std::size_t(j) * stride], weight);
    }
}

// Widens the dirty rectangle over band line i, as its pixels written one by one would.
void MarkLineDirty(Surface& surface, const BandAxis& axis, int32_t i) {
    for (const int32_t j : {0, axis.breadth - 1}) {
        int32_t x, y;
        axis.Position(i, j, &x, &y);
        Pixel32 pixel;
        if (surface.GetPixel(x, y, &pixel) != 0) surface.SetPixel(x, y, pixel);
    }
}

// Bands of up to this many pixels report every step, idle or not (the listed range ends at
// 128); a band far beyond it reports each idle percentage once.
constexpr int32_t kReportEveryStepUpTo = 4096;

// Both bands of one axis, referring to the image as it was before them (copied into copy);
// progress runs from firstStep of 2a steps. False when cancelled.
bool BlendBands(Surface& surface, const BandAxis& axis, int32_t region, int32_t firstStep,
                WorkingBuffer<Pixel32>& copy) {
    const BandReferences references(surface, axis, region, copy);
    Pixel32* const* const rows = WritableRows(surface);
    const auto blendLine = axis.alongRows ? BlendLine<true> : BlendLine<false>;
    const int32_t last = axis.length - 1;
    for (int32_t i = 0; i < region; ++i) {
        const int64_t step = int64_t{firstStep} + i;
        const int64_t total = 2 * int64_t{region};
        // A band wider than the image: its far iterations lie outside on both sides.
        if (i > last) {
            return plugin::ReportIdleSteps(step, int64_t{firstStep} + region - 1, total,
                                           region <= kReportEveryStepUpTo);
        }
        if (plugin::ReportProgress(0, plugin::Percent(step, total)) != 0) return false;
        const int32_t weight = BandWeight(i, region);
        if (rows == nullptr) continue;
        // Line i first, then line last - i: where they are one line, it blends twice.
        blendLine(rows, i, axis.breadth, references.At(last - i), weight);
        blendLine(rows, last - i, axis.breadth, references.At(i), weight);
        MarkLineDirty(surface, axis, i);
        MarkLineDirty(surface, axis, last - i);
    }
    return true;
}

}  // namespace

int32_t ReduceSeams(Surface& surface, int32_t region) {
    const SurfaceSize size = SizeOf(surface);
    // No band at all, and w(i) would divide by zero for region 0.
    if (IsEmpty(size) || region <= 0) return 0;
    const BandAxis leftRight{size.width, size.height, false};
    const BandAxis topBottom{size.height, size.width, true};
    // One buffer for both passes' references, taken before any pixel changes: an allocation
    // failure leaves the image as it was.
    WorkingBuffer<Pixel32> cells(std::max(BandReferences::Cells(leftRight, region),
                                          BandReferences::Cells(topBottom, region)));
    if (!BlendBands(surface, leftRight, region, 0, cells)) return -1;
    if (!BlendBands(surface, topBottom, region, region, cells)) return -1;
    return 0;
}

}  // namespace tamarind
