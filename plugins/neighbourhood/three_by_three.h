// The frame of the two 3 x 3 filters: each inner row y = 1 .. H - 2 is computed from source rows
// y - 1, y and y + 1 as they were before the filter began, and written at once, so no result
// feeds a later pixel and a cancel keeps the rows already finished. The outermost rows and
// columns are never written.
//
// Only three source rows are kept: row y + 1 is read just before row y is computed, when it is
// still unwritten, and row y - 1 is the copy read two rows earlier. A few rows stay in the cache
// and the heap, where a copy of the whole image would be fresh memory on every call.
#pragma once

#include <algorithm>
#include <cstdint>

#include "allocation.h"
#include "progress.h"
#include "whole_image.h"

namespace rozadiv {

// The copies of three consecutive source rows, each in the slot of its row number modulo 3.
class ThreeSourceRows {
  public:
    ThreeSourceRows(const plugin::Surface& surface, int32_t width)
        : surface_(surface), width_(width), pixels_(3 * std::size_t(width)) {}

    // A surface without a bitmap reads nothing: the filters then see transparent black, as
    // they always have.
    void Read(int32_t y) {
        Pixel32* slot = Slot(y);
        if (surface_.ReadRect({0, y, width_ - 1, y}, slot) == 0) std::fill_n(slot, width_, 0u);
    }
    const Pixel32* Row(int32_t y) { return Slot(y); }

  private:
    Pixel32* Slot(int32_t y) { return pixels_.data() + std::size_t(y % 3) * width_; }

    const plugin::Surface& surface_;
    const int32_t width_;
    std::vector<Pixel32, UninitialisedAllocator<Pixel32>> pixels_;
};

// computeRow(above, row, below, width, out) writes out[0 .. width - 3], the new pixels of
// columns 1 .. width - 2.
template <typename ComputeRow>
int32_t RunThreeByThree(plugin::Surface& surface, ComputeRow computeRow) {
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    const std::size_t pixelCount = PixelCount(size.width, size.height);
    if (pixelCount == 0) return 0;
    RequireRoomForWholeImage(pixelCount);
    const int32_t width = size.width, height = size.height;
    if (width < 3) {
        // A column or two: nothing inside to write, but the host still sees every row pass.
        for (int32_t y = 1; y < height - 1; ++y) {
            if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        }
        return 0;
    }
    ThreeSourceRows source(surface, width);
    plugin::WorkingBuffer<Pixel32> inner(std::size_t(width - 2));
    if (height >= 3) {
        source.Read(0);
        source.Read(1);
    }
    for (int32_t y = 1; y < height - 1; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        source.Read(y + 1);
        computeRow(source.Row(y - 1), source.Row(y), source.Row(y + 1), width, inner.data());
        surface.WriteRect({1, y, width - 2, y}, inner.data());
    }
    return 0;
}

}  // namespace rozadiv
