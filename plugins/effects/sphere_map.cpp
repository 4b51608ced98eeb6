// Sphere mapping: the picture painted on a ball seen from the front. Inside the disc each
// pixel takes its source column from the arc cosine of its offset across the row's chord and
// its source row from the offset across the column's chord, blended horizontally with 8-bit
// weights; outside the disc the image becomes transparent white. Sources come from a copy, so
// results never feed one another; each row is written as it is done.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "arc_cosine_estimate.h"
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

// Where an arc cosine sends a pixel. Across a row: the source column and the blend weight
// taken from the position's fraction; down a column: the source row. kOffImage where the
// position lies outside the image.
struct Landing {
    int32_t column;
    int32_t weight;
    int32_t row;

    friend bool operator==(const Landing&, const Landing&) = default;
};

constexpr int32_t kOffImage = -1;

// The landings of acos(n / d) for every bound d that a chord gives (a chord plus one, across or
// down) and every offset n from -d to d. Per pixel the arguments repeat: a row's bound is its
// chord, the same on many rows, and a column's likewise; both directions share the quotients.
// Equal fractions are equal quotients (the division rounds the same real number), so where a
// bound e divides d the offsets k (d / e) take e's landings, and only fractions in lowest
// terms are worked out: 0.15 million on a square image of side 1024, where the pixels ask
// for 1.6 million. A landing truncates a monotonic function of the arc cosine, so where it is
// the same at both ends of the interval around our own estimate it is the runtime's too;
// only the few fractions whose landing depends on the runtime's last bits ask it, which
// on Win32 (an arc cosine about four times slower than glibc's) were a fifth of the run.
class Landings {
  public:
    Landings(const WorkingBuffer<int32_t>& columnChords, const WorkingBuffer<int32_t>& rowChords,
             const SurfaceSize& size, int32_t radius)
        : starts_(std::size_t(radius) + 2, kUnused), width_(size.width), height_(size.height) {
        for (const WorkingBuffer<int32_t>* chords : {&columnChords, &rowChords}) {
            for (const int32_t chord : *chords) {
                if (chord != kOutsideDisc) starts_[chord + 1] = 0;
            }
        }
        // Every divisor of a bound gets landings too, so that each fraction is worked out
        // once, in lowest terms, and copied into every bound it divides. A divisor's offsets
        // stand for offsets of those bounds, so its landings cost nothing they would not.
        for (int32_t bound = int32_t(starts_.size()) - 1; bound >= 4; --bound) {
            if (!Has(bound)) continue;
            for (int32_t factor = 2; factor * factor <= bound; ++factor) {
                if (bound % factor != 0) continue;
                starts_[factor] = 0;
                starts_[bound / factor] = 0;
            }
        }
        std::size_t count = 0;
        for (std::size_t bound = 0; bound < starts_.size(); ++bound) {
            if (starts_[bound] == kUnused) continue;
            starts_[bound] = count + bound;  // the entry of offset 0
            count += 2 * bound + 1;
        }
        landings_.assign(count, Landing{kToWorkOut, 0, 0});
        // Smaller bounds first, so that each bound finds its divisors' landings ready.
        for (int32_t bound = 1; bound < int32_t(starts_.size()); ++bound) {
            if (!Has(bound)) continue;
            Landing* const of = landings_.data() + starts_[bound];
            for (int32_t factor = 2; factor * factor <= bound; ++factor) {
                if (bound % factor != 0) continue;
                CopyFrom(bound / factor, factor, of);
                CopyFrom(factor, bound / factor, of);
            }
            for (int32_t n = -bound; n <= bound; ++n) {
                if (of[n].column == kToWorkOut) of[n] = LandingOf(double(n) / bound);
            }
        }
    }

    // The landing of acos(n / bound) at index n, for n from -bound to bound; bound must come
    // from a chord (or divide one that does).
    const Landing* Of(int32_t bound) const { return landings_.data() + starts_[bound]; }

  private:
    static constexpr std::size_t kUnused = ~std::size_t{0};
    // Marks a landing still to work out: no column is this far left of the image.
    static constexpr int32_t kToWorkOut = std::numeric_limits<int32_t>::min();

    bool Has(int32_t bound) const { return starts_[bound] != kUnused; }

    // acos(m / divisor) is acos(m step / (divisor step)): the offsets of the larger bound that
    // are multiples of step, when divisor is a bound of its own.
    void CopyFrom(int32_t divisor, int32_t step, Landing* of) const {
        if (!Has(divisor)) return;
        const Landing* const from = Of(divisor);
        for (int32_t m = -divisor; m <= divisor; ++m) of[m * step] = from[m];
    }

    // The column, weight and row that the arc cosine angle gives, before the image's bounds:
    // each a truncation of a function that falls as the angle grows (every rounding step is
    // monotonic), the weight for a given column likewise.
    Landing Truncations(double angle) const {
        const double across = (kPi - angle) * width_ * kInversePi;
        const int32_t su = static_cast<int32_t>(across);
        const int32_t t = static_cast<int32_t>((across - su) * 256);
        const int32_t sv = static_cast<int32_t>((kPi - angle) * height_ * kInversePi);
        return {su, t, sv};
    }

    Landing LandingOf(double cosine) const {
        Landing landing = AtArcCosine(cosine, [this](double angle) { return Truncations(angle); });
        if (landing.column < 0 || landing.column >= width_) landing.column = kOffImage;
        if (landing.row < 0 || landing.row >= height_) landing.row = kOffImage;
        return landing;
    }

    WorkingBuffer<std::size_t> starts_;
    WorkingBuffer<Landing> landings_;
    int32_t width_;
    int32_t height_;
};

class SphereSource {
  public:
    SphereSource(const Pixel32* image, const SurfaceSize& size)
        : image_(image), width_(size.width), height_(size.height) {}

    Pixel32 At(int32_t x, int32_t y) const { return image_[std::size_t(y) * width_ + x]; }

    // The pixel that lands at column and weight across and at row down, background where
    // either lies outside the image.
    Pixel32 Mapped(const Landing& across, int32_t row) const {
        const int32_t su = across.column;
        if (su == kOffImage || row == kOffImage) return kTransparentWhite;
        // The one fraction, from the horizontal position, weighs both directions.
        const int32_t nx = su + 1 < width_ ? 1 : 0;
        const int32_t ny = row + 1 < height_ ? 1 : 0;
        return Blend(At(su, row), At(su + nx, row), At(su, row + ny), At(su + nx, row + ny),
                     across.weight);
    }

  private:
    // (u u P00 + u t P10 + t u P01 + t t P11) >> 16 in each channel, u = 256 - t: the same
    // sum as u u P00 + u t (P10 + P01) + t t P11, taken for the four channels at once in
    // 32-bit lanes from 16-bit products. Weights up to 255 squared fit a 16-bit lane; only
    // t = 0 gives u u = 2^16, and then the sum is P00 itself. (t is below 0 only on an image
    // some hundred million pixels wide, where pi's last digits push the left edge past -1/256.) In
    // scalar code the four pixels and their sixteen products outgrew i686's registers.
    static Pixel32 Blend(Pixel32 p00, Pixel32 p10, Pixel32 p01, Pixel32 p11, int32_t t) {
        if (t == 0) return p00;
        if (t < 0) return BlendEachChannel(p00, p10, p01, p11, t);
        const int32_t u = 256 - t;
        const __m128i zero = _mm_setzero_si128();
        const __m128i corners = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p11))), zero);
        const __m128i middle = _mm_add_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p10)), zero),
                                             _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p01)), zero));
        const short cornerWeight = short(u * u), farWeight = short(t * t);
        const __m128i cornerWeights =
            _mm_set_epi16(farWeight, farWeight, farWeight, farWeight, cornerWeight, cornerWeight,
                          cornerWeight, cornerWeight);
        const __m128i middleWeights = _mm_set1_epi16(short(u * t));
        const __m128i cornerLow = _mm_mullo_epi16(corners, cornerWeights);
        const __m128i cornerHigh = _mm_mulhi_epu16(corners, cornerWeights);
        const __m128i middleLow = _mm_mullo_epi16(middle, middleWeights);
        const __m128i middleHigh = _mm_mulhi_epu16(middle, middleWeights);
        const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(cornerLow, cornerHigh),
                                                        _mm_unpackhi_epi16(cornerLow, cornerHigh)),
                                          _mm_unpacklo_epi16(middleLow, middleHigh));
        const __m128i channels = _mm_srli_epi32(sum, 16);  // each 0..255
        const __m128i words = _mm_packs_epi32(channels, channels);
        return Pixel32(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }

    static Pixel32 BlendEachChannel(Pixel32 p00, Pixel32 p10, Pixel32 p01, Pixel32 p11, int32_t t) {
        const int32_t u = 256 - t;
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
    CopyOfImage copy(surface, size);
    const WorkingBuffer<int32_t> columnChords = ChordTable<ColumnHalfChord>(size.width, radius);
    const WorkingBuffer<int32_t> rowChords = ChordTable<RowHalfChord>(size.height, radius);
    const Landings landings(columnChords, rowChords, size, radius);
    const SphereSource source(copy.data(), size);
    WorkingBuffer<Pixel32> row(size.width);

    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        const int32_t dy = y - cy;
        const bool rowInside = rowChords[y] != kOutsideDisc;
        const int32_t a = rowChords[y] + 1;
        const Landing* const across = rowInside ? landings.Of(a) : nullptr;
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t dx = x - cx;
            Pixel32 pixel = kTransparentWhite;
            if (dx == 0 && dy == 0) {
                pixel = source.At(x, y);
            } else if (columnChords[x] != kOutsideDisc && rowInside) {
                const int32_t b = columnChords[x] + 1;
                if (std::abs(dx) <= a && std::abs(dy) <= b) {
                    pixel = source.Mapped(across[dx], landings.Of(b)[dy].row);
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
