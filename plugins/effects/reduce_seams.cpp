// Seam reduction for tiling: within a band along each edge every pixel moves toward the pixel
// mirrored on the opposite edge, strongly at the edge, weakly at the band's inner end. First the
// left and right bands, then the top and bottom ones. The moving pixels are read from the
// surface as it changes, their references from a copy taken before each pair of bands, so
// overlapping bands blend twice; alpha is never touched.
#include <algorithm>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"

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

void BlendPixel(Surface& surface, const BandAxis& axis, int32_t i, int32_t j, Pixel32 reference,
                int32_t weight) {
    int32_t x, y;
    axis.Position(i, j, &x, &y);
    Pixel32 pixel;
    if (surface.GetPixel(x, y, &pixel) == 0) return;
    surface.SetPixel(x, y, BlendToward(pixel, reference, weight));
}

// Bands of up to this many pixels report every step, idle or not (the listed range ends at
// 128); a band far beyond it reports each idle percentage once.
constexpr int32_t kReportEveryStepUpTo = 4096;

// Both bands of one axis, referring to the image as it was before them (copied into copy);
// progress runs from firstStep of 2a steps. False when cancelled.
bool BlendBands(Surface& surface, const SurfaceSize& size, const BandAxis& axis, int32_t region,
                int32_t firstStep, WorkingBuffer<Pixel32>& copy) {
    surface.ReadRect(WholeImage(size), copy.data());
    const auto reference = [&](int32_t i, int32_t j) {
        int32_t x, y;
        axis.Position(i, j, &x, &y);
        return copy[std::size_t(y) * size.width + x];
    };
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
        for (int32_t j = 0; j < axis.breadth; ++j) {
            BlendPixel(surface, axis, i, j, reference(std::max(last - i, 0), j), weight);
            BlendPixel(surface, axis, last - i, j, reference(std::min(i, last), j), weight);
        }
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
    // One copy for both passes, taken before any pixel changes: an allocation failure leaves
    // the image as it was.
    WorkingBuffer<Pixel32> copy = ImageBuffer(size);
    if (!BlendBands(surface, size, leftRight, region, 0, copy)) return -1;
    if (!BlendBands(surface, size, topBottom, region, region, copy)) return -1;
    return 0;
}

}  // namespace tamarind
