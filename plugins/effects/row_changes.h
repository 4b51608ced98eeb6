// Pixel stores of one row straight through the row table, for the filters that change a
// scattered part of each row in place. Surface::SetPixel reloads the record's fields after
// every store, since a pixel store may alias them; on i686's few registers that is a chain of
// spills per pixel. Here the row address is taken once, and the dirty rectangle grows once per
// row, over the first and the last pixel written: the same rectangle as pixel by pixel, since
// progress (and so a cancel) only comes between rows.
#pragma once

#include <bit>
#include <cstdint>

#include "pixel.h"
#include "surface.h"

namespace tamarind {

// The image's row table for stores, or null when the surface has no image (no bitmap or no
// pixel memory), where Surface's own pixel operations do nothing.
inline plugin::Pixel32* const* WritableRows(plugin::Surface& surface) {
    const SurfaceRecord& record = surface.Record();
    return record.bitmap != nullptr && record.bits != nullptr ? record.rows : nullptr;
}

class RowChanges {
  public:
    // Row y, which must lie inside the image.
    RowChanges(plugin::Surface& surface, int32_t y)
        : surface_(surface), row_(surface.Record().rows[y]), y_(y) {}

    plugin::Pixel32* Row() const { return row_; }

    // Notes the stores made through Row() at x + i for each bit i of written; the stores of a
    // row are noted left to right.
    void Note(int32_t x, int written) {
        if (written == 0) return;
        if (first_ < 0) first_ = x + std::countr_zero(unsigned(written));
        last_ = x + 31 - std::countl_zero(unsigned(written));
    }

    // Widens the dirty rectangle over the pixels stored; once, when the row is done.
    void MarkDirty() {
        if (first_ < 0) return;
        surface_.SetPixel(first_, y_, row_[first_]);
        surface_.SetPixel(last_, y_, row_[last_]);
    }

  private:
    plugin::Surface& surface_;
    plugin::Pixel32* row_;
    int32_t y_;
    int32_t first_ = -1;
    int32_t last_ = -1;
};

}  // namespace tamarind
