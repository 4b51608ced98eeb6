// The frame of the two 3 x 3 filters: each inner row y = 1 .. H - 2 is computed from source rows
// y - 1, y and y + 1 as they were before the filter began, and written at once, so no result
// feeds a later pixel and a cancel keeps the rows already finished. The outermost rows and
// columns are never written.
//
// Results go straight into the image row. Before that, the row is copied: it is read again as
// the row above the next one. Row y + 1 is read in place, still unwritten, and row 0 is never
// written. One copy a row, where reading and writing through the surface took two calls to the
// C runtime's copy (on Win32, Wine's slower one).
#pragma once

#include <algorithm>
#include <cstdint>

#include "allocation.h"
#include "progress.h"
#include "whole_image.h"

namespace rozadiv {

// The image's rows, and copies of the last two as they were before their results went in.
class SourceRows {
  public:
    SourceRows(plugin::Surface& surface, int32_t width)
        : surface_(surface),
          image_(ImageRows(surface)),
          width_(width),
          copies_(2 * std::size_t(width)) {}

    // A surface without a bitmap has nothing to read or write: its rows pass unchanged.
    bool HasImage() const { return image_ != nullptr; }

    // Copies row y, which is about to be written.
    void Keep(int32_t y) { std::copy_n(image_[y], width_, Copy(y)); }
    // Row y as it was: kept, or row 0, which is never written.
    const Pixel32* Kept(int32_t y) const { return y == 0 ? image_[0] : Copy(y); }
    // Row y itself, unwritten until its turn.
    Pixel32* Image(int32_t y) const { return image_[y]; }

    // Widens the dirty rectangle over row y's inner columns, as a write of them does.
    void MarkWritten(int32_t y) {
        surface_.SetPixel(1, y, image_[y][1]);
        surface_.SetPixel(width_ - 2, y, image_[y][width_ - 2]);
    }

  private:
    Pixel32* Copy(int32_t y) { return copies_.data() + std::size_t(y % 2) * width_; }
    const Pixel32* Copy(int32_t y) const { return copies_.data() + std::size_t(y % 2) * width_; }

    plugin::Surface& surface_;
    Pixel32* const* const image_;
    const int32_t width_;
    std::vector<Pixel32, UninitialisedAllocator<Pixel32>> copies_;
};

// computeRow(above, row, below, width, out) writes out[0 .. width - 3], the new pixels of
// columns 1 .. width - 2.
template <typename ComputeRow>
int32_t RunThreeByThree(plugin::Surface& surface, ComputeRow computeRow) {
    plugin::SurfaceSize size;
    if (SizeWithRoomForWholeImage(surface, &size) == 0) return 0;
    const int32_t width = size.width, height = size.height;
    if (width < 3) {
        // A column or two: nothing inside to write, but the host still sees every row pass.
        for (int32_t y = 1; y < height - 1; ++y) {
            if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        }
        return 0;
    }
    SourceRows rows(surface, width);
    for (int32_t y = 1; y < height - 1; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        if (!rows.HasImage()) continue;
        rows.Keep(y);
        computeRow(rows.Kept(y - 1), rows.Kept(y), rows.Image(y + 1), width, rows.Image(y) + 1);
        rows.MarkWritten(y);
    }
    return 0;
}

}  // namespace rozadiv
