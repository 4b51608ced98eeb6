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

// acos(n / d) for every bound d that a chord gives (a chord plus one, across or down) and every
// offset n from -d to d, each taken from the runtime once. Per pixel the arguments repeat: a
// row's bound is its chord, the same on many rows, and a column's likewise; both directions
// share the quotients. On a square image of side 1024 that is 0.2 million arc cosines where
// the pixels ask for 1.6 million, which were most of the filter's time.
class ArcCosines {
  public:
    ArcCosines(const WorkingBuffer<int32_t>& columnChords, const WorkingBuffer<int32_t>& rowChords,
               int32_t radius)
        : starts_(std::size_t(radius) + 2, kUnused) {
        for (const WorkingBuffer<int32_t>* chords : {&columnChords, &rowChords}) {
            for (const int32_t chord : *chords) {
                if (chord != kOutsideDisc) starts_[chord + 1] = 0;
            }
        }
        std::size_t count = 0;
        for (std::size_t bound = 0; bound < starts_.size(); ++bound) {
            if (starts_[bound] == kUnused) continue;
            starts_[bound] = count + bound;  // the entry of offset 0
            count += 2 * bound + 1;
        }
        values_.resize(count);
        for (int32_t bound = 0; bound < int32_t(starts_.size()); ++bound) {
            if (starts_[bound] == kUnused) continue;
            double* const of = values_.data() + starts_[bound];
            for (int32_t n = -bound; n <= bound; ++n) of[n] = std::acos(double(n) / bound);
        }
    }

    // acos(n / bound) at index n, for n from -bound to bound; bound must come from a chord.
    const double* Of(int32_t bound) const { return values_.data() + starts_[bound]; }

  private:
    static constexpr std::size_t kUnused = ~std::size_t{0};

    WorkingBuffer<std::size_t> starts_;
    WorkingBuffer<double> values_;
};

class SphereSource {
  public:
    SphereSource(const WorkingBuffer<Pixel32>& image, const SurfaceSize& size)
        : image_(image.data()), width_(size.width), height_(size.height) {}

    Pixel32 At(int32_t x, int32_t y) const { return image_[std::size_t(y) * width_ + x]; }

    // The pixel whose offsets across and down have the arc cosines acrossAngle and downAngle,
    // background where they land outside the image.
    Pixel32 Mapped(double acrossAngle, double downAngle) const {
        const double across = (kPi - acrossAngle) * width_ * kInversePi;
        const int32_t su = static_cast<int32_t>(across);
        const int32_t sv = static_cast<int32_t>((kPi - downAngle) * height_ * kInversePi);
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
    const ArcCosines arcCosines(columnChords, rowChords, radius);
    const SphereSource source(copy, size);
    WorkingBuffer<Pixel32> row(size.width);

    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        const int32_t dy = y - cy;
        const bool rowInside = rowChords[y] != kOutsideDisc;
        const int32_t a = rowChords[y] + 1;
        const double* const across = rowInside ? arcCosines.Of(a) : nullptr;
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t dx = x - cx;
            Pixel32 pixel = kTransparentWhite;
            if (dx == 0 && dy == 0) {
                pixel = source.At(x, y);
            } else if (columnChords[x] != kOutsideDisc && rowInside) {
                const int32_t b = columnChords[x] + 1;
                if (std::abs(dx) <= a && std::abs(dy) <= b) {
                    pixel = source.Mapped(across[dx], arcCosines.Of(b)[dy]);
                }
            }
            row[x] = pixel;
        }
        // Every pixel of the row is set, so the dirty rectangle widens as pixel by pixel.
        surface.WriteRect({0, y, size.width - 1, y}, row.data());
    }
    return 0;
}

}  // namespace tamarind
