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
    // row are noted left to right. Only the first and the last group that wrote are kept, by
    // selection rather than a branch: where the written pixels lie scattered a test per group
    // mispredicts, and the bits are counted once, when the row is done.
    void Note(int32_t x, int written) {
        // All ones where the group wrote nothing (or, for the first, one before it did).
        const int32_t kept = int32_t(written == 0) * -1;
        const int32_t firstKept = int32_t(firstBits_ != 0) * -1;
        firstX_ = (firstX_ & firstKept) | (x & ~firstKept);
        firstBits_ = (firstBits_ & firstKept) | (written & ~firstKept);
        lastX_ = (lastX_ & kept) | (x & ~kept);
        lastBits_ = (lastBits_ & kept) | (written & ~kept);
    }

    // Widens the dirty rectangle over the pixels stored; once, when the row is done.
    void MarkDirty() {
        if (firstBits_ == 0) return;
        const int32_t first = firstX_ + std::countr_zero(unsigned(firstBits_));
        const int32_t last = lastX_ + 31 - std::countl_zero(unsigned(lastBits_));
        surface_.SetPixel(first, y_, row_[first]);
        surface_.SetPixel(last, y_, row_[last]);
    }

  private:
    plugin::Surface& surface_;
    plugin::Pixel32* row_;
    int32_t y_;
    int32_t firstX_ = 0;
    int firstBits_ = 0;  // 0 until a group writes
    int32_t lastX_ = 0;
    int lastBits_ = 0;
};

}  // namespace tamarind
