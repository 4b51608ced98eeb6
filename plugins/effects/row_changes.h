// Pixel stores of one row straight through the row table, for the filters that change a
// scattered part of each row in place. Surface::SetPixel reloads the record's fields after
// every store, since a pixel store may alias them; on i686's few registers that is a chain of
// spills per pixel. Here the row address is taken once, and the dirty rectangle grows once per
// row, over the first and the last pixel written: the same rectangle as pixel by pixel, since
// progress (and so a cancel) only comes between rows.
#pragma once

#include <algorithm>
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

// The stores of a row are made four pixels at a time from a first column on; the pixels each
// group wrote are noted as a byte of bits, one byte per group in room the caller lends. A
// byte store carries nothing from group to group, where keeping the first and the last group
// that wrote did (and on i686 spilled it on every group); the two are found once, when the
// row is done.
class RowChanges {
  public:
    // Row y, which must lie inside the image; groups has a byte for every group noted.
    RowChanges(plugin::Surface& surface, int32_t y, int32_t firstX, uint8_t* groups)
        : surface_(surface),
          row_(surface.Record().rows[y]),
          y_(y),
          firstX_(firstX),
          groups_(groups) {}

    plugin::Pixel32* Row() const { return row_; }

    // Notes the stores made through Row() at firstX + 4 group + i for each bit i of written.
    void Note(int32_t group, int written) { groups_[group] = uint8_t(written); }

    // Widens the dirty rectangle over the pixels stored by groups 0 .. count - 1, each noted.
    void MarkDirty(int32_t count) {
        const auto wrote = [](uint8_t bits) { return bits != 0; };
        const uint8_t* const begin = groups_;
        const uint8_t* const end = begin + count;
        const uint8_t* const firstGroup = std::find_if(begin, end, wrote);
        if (firstGroup == end) return;
        const uint8_t* lastGroup = end - 1;
        while (*lastGroup == 0) --lastGroup;  // the first group that wrote stops it
        const int32_t first = PixelOf(firstGroup) + std::countr_zero(unsigned(*firstGroup));
        const int32_t last = PixelOf(lastGroup) + 31 - std::countl_zero(unsigned(*lastGroup));
        surface_.SetPixel(first, y_, row_[first]);
        surface_.SetPixel(last, y_, row_[last]);
    }

  private:
    int32_t PixelOf(const uint8_t* group) const { return firstX_ + 4 * int32_t(group - groups_); }

    plugin::Surface& surface_;
    plugin::Pixel32* row_;
    int32_t y_;
    int32_t firstX_;
    uint8_t* groups_;
};

}  // namespace tamarind
