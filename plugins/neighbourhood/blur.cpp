// The weighted blur. The weights are built once per call; each output row is then the window
// sums of its 2r + 1 source rows, taken as multiply-adds over rows of pair cells (window_sums.h).
// The window is symmetric in dy, so rows y - k and y + k are added first and share one pass of
// weights. Each channel becomes (sum + T / 2) / T, T the weight of the window part inside the
// image, both divisions unsigned.
#include <algorithm>
#include <cstdint>
#include <new>

#include "blur_weights.h"
#include "exact_divider.h"
#include "filters.h"
#include "progress.h"
#include "whole_image.h"
#include "window_sums.h"

namespace rozadiv {
namespace {

using plugin::WorkingBuffer;

std::size_t CheckedProduct(uint64_t first, uint64_t second) {
    if (second != 0 && first > SIZE_MAX / sizeof(PairCell) / second) throw std::bad_alloc();
    return static_cast<std::size_t>(first * second);
}

// The source rows of the window as pair cells, made once each as the window reaches them. The
// image buffer doubles as the output: row y is written only after every window that needs it
// as a source has had it made into cells (rows up to y + r exist by then).
class PairRowRing {
  public:
    PairRowRing(const WholeImage& image, int32_t radius)
        : image_(image),
          radius_(radius),
          slots_(2 * radius + 1),
          cellsPerRow_(std::size_t(image.Width()) + 2 * std::size_t(radius)),
          cells_(CheckedProduct(cellsPerRow_, slots_)) {}

    std::size_t CellsPerRow() const { return cellsPerRow_; }

    // Row y as cells, or null outside the image.
    const PairCell* Row(int32_t y) {
        if (y < 0 || y >= image_.Height()) return nullptr;
        for (; made_ <= y; ++made_) {
            MakePairRow(image_.Row(made_), image_.Width(), radius_, Slot(made_));
        }
        return Slot(y);
    }

  private:
    PairCell* Slot(int32_t y) { return cells_.data() + std::size_t(y % slots_) * cellsPerRow_; }

    const WholeImage& image_;
    const int32_t radius_;
    const int32_t slots_;
    const std::size_t cellsPerRow_;
    WorkingBuffer<PairCell> cells_;
    int32_t made_ = 0;
};

// The window rows of output row y: the centre row with the weights of dy = 0, then for each
// k = 1 .. r rows y - k and y + k, to be added (or the one of them inside the image alone).
class Window {
  public:
    Window(PairRowRing& ring, const BlurWeights& weights)
        : ring_(ring), weights_(weights), rows_(weights.Radius() + 1) {}

    int32_t Gather(int32_t y) {
        int32_t count = 0;
        rows_[count++] = {ring_.Row(y), nullptr, weights_.PairRow(0)};
        for (int32_t k = 1; k <= weights_.Radius(); ++k) {
            const PairCell* above = ring_.Row(y - k);
            const PairCell* below = ring_.Row(y + k);
            if (above == nullptr && below == nullptr) continue;
            if (above == nullptr) std::swap(above, below);
            rows_[count++] = {above, below, weights_.PairRow(k)};
        }
        return count;
    }

    const WindowRow* Rows() const { return rows_.data(); }

  private:
    PairRowRing& ring_;
    const BlurWeights& weights_;
    WorkingBuffer<WindowRow> rows_;
};

uint32_t RoundedMean(uint32_t sum, uint32_t total) {
    return (sum + total / 2) / total;
}

Pixel32 MeanPixel(const ChannelSums& sum, uint32_t total) {
    return plugin::MakePixel(RoundedMean(sum.channel[0], total), RoundedMean(sum.channel[1], total),
                             RoundedMean(sum.channel[2], total),
                             RoundedMean(sum.channel[3], total));
}

// MeanPixel for many pixels of one total.
class MeanOfTotal {
  public:
    explicit MeanOfTotal(uint32_t total) : half_(total / 2), divider_(total) {}

    Pixel32 Pixel(const ChannelSums& sum) const {
        return plugin::MakePixel(Mean(sum.channel[0]), Mean(sum.channel[1]), Mean(sum.channel[2]),
                                 Mean(sum.channel[3]));
    }

  private:
    uint32_t Mean(uint32_t sum) const { return divider_.Divide(sum + half_); }

    uint32_t half_;
    ExactDivider divider_;
};

// Columns whose window lies across the row share one total, and its division is done as a
// multiplication; only the columns near the left and right edges look theirs up.
void DivideRow(const ChannelSums* sums, const BlurWeights& weights, int32_t y, int32_t width,
               int32_t height, Pixel32* out) {
    const int32_t r = weights.Radius();
    const int32_t dyFirst = std::max(-r, -y), dyLast = std::min(r, height - 1 - y);
    const int32_t innerFirst = std::min(r, width), innerEnd = std::max(innerFirst, width - r);
    const auto divideAtEdge = [&](int32_t x) {
        const int32_t dxFirst = std::max(-r, -x), dxLast = std::min(r, width - 1 - x);
        out[x] = MeanPixel(sums[x], weights.Total(dxFirst, dxLast, dyFirst, dyLast));
    };
    for (int32_t x = 0; x < innerFirst; ++x) divideAtEdge(x);
    const MeanOfTotal inner(weights.Total(-r, r, dyFirst, dyLast));
    for (int32_t x = innerFirst; x < innerEnd; ++x) out[x] = inner.Pixel(sums[x]);
    for (int32_t x = innerEnd; x < width; ++x) divideAtEdge(x);
}

}  // namespace

int32_t Blur(Surface& surface, int32_t regionSize) {
    const int32_t radius = regionSize / 2;
    // Below 2 there is no window (the weights would divide by zero); beyond the bound the
    // 32-bit sums would wrap.
    if (radius < 1 || radius > MaxBlurRadius()) return 0;
    WholeImage image;
    if (!image.Read(surface)) return 0;
    const int32_t width = image.Width(), height = image.Height();

    const BlurWeights weights(radius);
    PairRowRing ring(image, radius);
    Window window(ring, weights);
    WorkingBuffer<PairCell> scratch(ring.CellsPerRow());
    WorkingBuffer<ChannelSums> sums(width);
    const VectorPath path = ActiveVectorPath();
    for (int32_t y = 0; y < height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        const int32_t rowCount = window.Gather(y);
        WindowSums(path, window.Rows(), rowCount, weights.PairCount(), width, scratch.data(),
                   sums.data());
        DivideRow(sums.data(), weights, y, width, height, image.Row(y));
    }
    image.WriteBack(surface);
    return 0;
}

}  // namespace rozadiv
