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

namespace tamarind {

using plugin::Pixel32;
using plugin::PixelRect;
using plugin::SurfaceSize;
using plugin::WorkingBuffer;

constexpr Pixel32 kTransparentWhite = plugin::MakePixel(255, 255, 255, 0);

// 1 / 3.1415926535 as the nearest double (the same double as 1.0 / kPi).
constexpr double kInversePi = 0.31830988619288864;
static_assert(kInversePi == 1.0 / kPi);

inline SurfaceSize SizeOf(const plugin::Surface& surface) {
    SurfaceSize size;
    surface.GetSize(&size);
    return size;
}

constexpr PixelRect WholeImage(const SurfaceSize& size) {
    return {0, 0, size.width - 1, size.height - 1};
}

// Room for width x height pixels, row-major, top row first; std::bad_alloc when the count does
// not fit in memory's size type (the Execute frame turns that into an unchanged image).
inline WorkingBuffer<Pixel32> ImageBuffer(const SurfaceSize& size) {
    const uint64_t count = uint64_t(size.width) * uint64_t(size.height);
    if (count > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
    return WorkingBuffer<Pixel32>(static_cast<std::size_t>(count));
}

// A copy of the whole image as it is now.
inline WorkingBuffer<Pixel32> CopyOfImage(const plugin::Surface& surface, const SurfaceSize& size) {
    WorkingBuffer<Pixel32> copy = ImageBuffer(size);
    surface.ReadRect(WholeImage(size), copy.data());
    return copy;
}

inline bool IsEmpty(const SurfaceSize& size) {
    return size.width <= 0 || size.height <= 0;
}

}  // namespace tamarind
