// Sphere mapping: the picture painted on a ball seen from the front. Inside the disc each
// pixel takes its source column from the arc cosine of its offset across the row's chord and
// its source row from the offset across the column's chord, blended horizontally with 8-bit
// weights; outside the disc the image becomes transparent white. Sources come from a copy, so
// results never feed one another; each row is written as it is done.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "filters.h"
#include "geometry_support.h"
#include "half_chords.h"
#include "progress.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;

// Half-chords for every offset from centre: column ones by x, row ones by y.
template <int32_t (*halfChord)(int32_t, int32_t)>
WorkingBuffer<int32_t> ChordTable(int32_t length, int32_t radius) {
    WorkingBuffer<int32_t> table(length);
    for (int32_t p = 0; p < length; ++p) table[p] = halfChord(p - length / 2, radius);
    return table;
}

class SphereSource {
  public:
    SphereSource(const WorkingBuffer<Pixel32>& image, const SurfaceSize& size)
        : image_(image.data()), width_(size.width), height_(size.height) {}

    Pixel32 At(int32_t x, int32_t y) const { return image_[std::size_t(y) * width_ + x]; }

    // The pixel for offsets (dx, dy) inside the bounds a (across) and b (down), background
    // where the arc cosine lands outside the image.
    Pixel32 Mapped(int32_t dx, int32_t dy, int32_t a, int32_t b) const {
        const double across = (kPi - std::acos(double(dx) / a)) * width_ * kInversePi;
        const int32_t su = static_cast<int32_t>(across);
        const int32_t sv =
            static_cast<int32_t>((kPi - std::acos(double(dy) / b)) * height_ * kInversePi);
        if (su < 0 || su >= width_ || sv < 0 || sv >= height_) return kTransparentWhite;
        // The one fraction, from the horizontal position, weighs both directions.
        const int32_t t = static_cast<int32_t>((across - su) * 256);
        const int32_t u = 256 - t;
        const int32_t nx = su + 1 < width_ ? 1 : 0;
        const int32_t ny = sv + 1 < height_ ? 1 : 0;
        const Pixel32 p00 = At(su, sv), p10 = At(su + nx, sv);
        const Pixel32 p01 = At(su, sv + ny), p11 = At(su + nx, sv + ny);
        Pixel32 result = 0;
        for (int channel = plugin::kBlue; channel <= plugin::kAlpha; ++channel) {
            const int32_t value =
                (u * u * ChannelOf(p00, channel) + u * t * ChannelOf(p10, channel) +
                 t * u * ChannelOf(p01, channel) + t * t * ChannelOf(p11, channel)) >>
                16;
            result |= Pixel32(value) << (8 * channel);
        }
        return result;
    }

  private:
    const Pixel32* image_;
    int32_t width_;
    int32_t height_;
};

}  // namespace

int32_t SphereMap(Surface& surface) {
    const SurfaceSize size = SizeOf(surface);
    if (IsEmpty(size)) return 0;
    const int32_t radius = std::min(size.width, size.height) / 2;
    // Radius 0 would divide zero by zero in both chord tables.
    if (radius == 0) return 0;
    const int32_t cx = size.width / 2;
    const int32_t cy = size.height / 2;
    const WorkingBuffer<Pixel32> copy = CopyOfImage(surface, size);
    const WorkingBuffer<int32_t> columnChords = ChordTable<ColumnHalfChord>(size.width, radius);
    const WorkingBuffer<int32_t> rowChords = ChordTable<RowHalfChord>(size.height, radius);
    const SphereSource source(copy, size);

    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        const int32_t dy = y - cy;
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t dx = x - cx;
            Pixel32 pixel = kTransparentWhite;
            if (dx == 0 && dy == 0) {
                pixel = source.At(x, y);
            } else if (columnChords[x] != kOutsideDisc && rowChords[y] != kOutsideDisc) {
                const int32_t a = rowChords[y] + 1;
                const int32_t b = columnChords[x] + 1;
                if (std::abs(dx) <= a && std::abs(dy) <= b) pixel = source.Mapped(dx, dy, a, b);
            }
            surface.SetPixel(x, y, pixel);
        }
    }
    return 0;
}

}  // namespace tamarind
