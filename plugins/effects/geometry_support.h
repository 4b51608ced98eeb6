// What the geometric filters share: the transparent white they leave where the turned or curved
// picture does not reach, the reciprocal of the ten-decimal pi, and working copies of the
// whole image.
#pragma once

#include <cstdint>
#include <limits>
#include <new>

#include "allocation.h"
#include "conversions.h"
#include "pixel.h"
#include "surface.h"
#include "uncleared_buffer.h"

namespace tamarind {

using plugin::Pixel32;
using plugin::PixelRect;
using plugin::SurfaceSize;
using plugin::WorkingBuffer;

constexpr Pixel32 kTransparentWhite = plugin::MakePixel(255, 255, 255, 0);

// 1 / 3.1415926535 as the nearest double (the same double as 1.0 / kPi).
constexpr double kInversePi = 0.31830988619288864;
static_assert(kInversePi == 1.0 / kPi);

// The image's size, or 0 x 0 when the record holds no image a filter may work on: no pixel
// memory, or pixel memory without its bitmap handle (the record's rows are then not to be
// read, and every pixel access of the surface does nothing).
inline SurfaceSize SizeOf(const plugin::Surface& surface) {
    SurfaceSize size{0, 0};
    if (surface.Record().bitmap == nullptr) return size;
    surface.GetSize(&size);
    return size;
}

constexpr PixelRect WholeImage(const SurfaceSize& size) {
    return {0, 0, size.width - 1, size.height - 1};
}

// The pixels of the image; std::bad_alloc when the count does not fit in memory's size type
// (the Execute frame turns that into an unchanged image).
inline std::size_t PixelCount(const SurfaceSize& size) {
    const uint64_t count = uint64_t(size.width) * uint64_t(size.height);
    if (count > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
    return static_cast<std::size_t>(count);
}

// Room for a whole result that the filter writes in full before anything reads it.
inline UnclearedBuffer<Pixel32> ResultImage(const SurfaceSize& size) {
    return UnclearedBuffer<Pixel32>(PixelCount(size));
}

// A copy of the whole image as it is now, row-major, top row first; the copy is not cleared
// before the image is read into it.
class CopyOfImage {
  public:
    CopyOfImage(const plugin::Surface& surface, const SurfaceSize& size)
        : pixels_(PixelCount(size)) {
        surface.ReadRect(WholeImage(size), pixels_.data());
    }

    const Pixel32* data() { return pixels_.data(); }

  private:
    UnclearedBuffer<Pixel32> pixels_;
};

// Reads the image as Surface::GetPixel does, from a copy of the row table and bounds taken
// once: a filter's stores of results may alias the record's fields, so every GetPixel reloads
// them, which on i686's few registers costs a chain of spills and loads per sample.
class PixelReader {
  public:
    explicit PixelReader(const plugin::Surface& surface) {
        const SurfaceRecord& record = surface.Record();
        if (record.bitmap == nullptr || record.bits == nullptr) return;
        rows_ = record.rows;
        width_ = record.header.width > 0 ? record.header.width : 0;
        height_ = record.header.height > 0 ? record.header.height : 0;
    }

    // 1 and the pixel at (x, y) when inside the image; 0 and *pixel untouched otherwise.
    int32_t Get(int32_t x, int32_t y, Pixel32* pixel) const {
        if (uint32_t(x) >= uint32_t(width_) || uint32_t(y) >= uint32_t(height_)) return 0;
        *pixel = rows_[y][x];
        return 1;
    }

    // Row y, which must lie inside the image.
    const Pixel32* Row(int32_t y) const { return rows_[y]; }
    const Pixel32* const* Rows() const { return rows_; }

    // True and the bytes from each row to the next when the rows lie evenly spaced, as in
    // one bitmap (top-down or bottom-up): a pixel's address is then a row's plus an offset.
    bool EvenRowSpacing(intptr_t* spacing) const {
        if (height_ == 0) return false;
        const uintptr_t first = reinterpret_cast<uintptr_t>(rows_[0]);
        const uintptr_t step = height_ > 1 ? reinterpret_cast<uintptr_t>(rows_[1]) - first : 0;
        for (int32_t y = 2; y < height_; ++y) {
            if (reinterpret_cast<uintptr_t>(rows_[y]) != first + uintptr_t(y) * step) return false;
        }
        *spacing = static_cast<intptr_t>(step);
        return true;
    }

  private:
    const uint32_t* const* rows_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

inline bool IsEmpty(const SurfaceSize& size) {
    return size.width <= 0 || size.height <= 0;
}

}  // namespace tamarind
