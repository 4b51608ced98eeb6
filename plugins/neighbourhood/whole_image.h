// The whole lent image in one working buffer, top row first: the output buffer of the window
// filters, which write it back in one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "allocation.h"
#include "pixel.h"
#include "surface.h"

namespace rozadiv {

using plugin::Pixel32;

// A working allocator whose elements start uninitialised: the whole-image buffer is filled by
// one read of the image, so zeroing it first would only cost a pass over memory.
template <typename T>
struct UninitialisedAllocator : plugin::WorkingAllocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template <typename U>
    void construct(U* element) noexcept {
        ::new (static_cast<void*>(element)) U;
    }
};

// width x height, or 0 when either side is not positive or the buffer could not be addressed.
std::size_t PixelCount(int32_t width, int32_t height);

// Every filter takes only an image whose pixels one working buffer could hold, also those that
// keep just a few rows of it: a header claiming more than memory holds is refused before any row
// is read, the same way by all of them. The block is a working block, kept for the next run
// like the others (on Windows a fresh one costs a round trip to the system, each run), and only
// its first bytes are ever touched. Throws std::bad_alloc when it cannot be had.
void RequireRoomForWholeImage(std::size_t pixelCount);

// The surface's size and its pixel count, 0 for an empty image; for any other, after
// RequireRoomForWholeImage, as every filter that keeps only some rows asks first.
std::size_t SizeWithRoomForWholeImage(const plugin::Surface& surface, plugin::SurfaceSize* size);

// The image's row table, or null when the surface has no image to read. Filters that go through
// the image a row at a time read and change the rows in place, where a copy of every row would
// cost a call to the C runtime's copy per row.
inline Pixel32* const* ImageRows(const plugin::Surface& surface) {
    const auto& record = surface.Record();
    if (record.bitmap == nullptr || record.bits == nullptr) return nullptr;
    return record.rows;
}

// Widens the dirty rectangle over the whole image after its rows were changed in place: a point
// at each end of the diagonal, rewritten with its own value, spans it.
inline void MarkWholeImageWritten(plugin::Surface& surface, int32_t width, int32_t height) {
    Pixel32* const* rows = ImageRows(surface);
    if (rows == nullptr) return;
    surface.SetPixel(0, 0, rows[0][0]);
    surface.SetPixel(width - 1, height - 1, rows[height - 1][width - 1]);
}

class WholeImage {
  public:
    // Copies the image in. False, with nothing read, when it is empty or too large for one
    // buffer: there is nothing a filter can do with it.
    bool Read(const plugin::Surface& surface);
    // Copies the buffer over the whole image, which widens the dirty rectangle to all of it.
    void WriteBack(plugin::Surface& surface) const;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Pixel32* Row(int32_t y) { return pixels_.data() + std::size_t(y) * width_; }
    const Pixel32* Row(int32_t y) const { return pixels_.data() + std::size_t(y) * width_; }

  private:
    plugin::PixelRect Whole() const { return {0, 0, width_ - 1, height_ - 1}; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Pixel32, UninitialisedAllocator<Pixel32>> pixels_;
};

}  // namespace rozadiv
