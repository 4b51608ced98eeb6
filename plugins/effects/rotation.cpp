// Perspective rotation: the picture as a flat card turned about its centre line and seen in
// perspective. One algorithm on two axes: u runs across the turning line (the card shrinks along
// it by |cos angle| and turns over past 90 degrees), v along it (the far end is drawn shorter by
// twice the inset K). Every destination pixel is fetched by the inverse mapping from the
// unchanged image, smoothed with up to four neighbouring samples, and the whole result is
// written back in one piece, so a cancel leaves the image as it was.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "whole_image_write.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;

// RotateVertical tilts about the horizontal centre line: u is the row, v the column.
struct TiltAboutRows {
    static constexpr bool kLinesAreRows = true;
    static int32_t U(int32_t, int32_t y) { return y; }
    static int32_t V(int32_t x, int32_t) { return x; }
    static int32_t LengthU(const SurfaceSize& size) { return size.height; }
    static int32_t LengthV(const SurfaceSize& size) { return size.width; }
    static const Pixel32* At(const PixelReader& image, int32_t u, int32_t v) {
        return image.Row(u) + v;
    }
};

// RotateHorizontal turns about the vertical centre line: u is the column, v the row.
struct TiltAboutColumns {
    static constexpr bool kLinesAreRows = false;
    static int32_t U(int32_t x, int32_t) { return x; }
    static int32_t V(int32_t, int32_t y) { return y; }
    static int32_t LengthU(const SurfaceSize& size) { return size.width; }
    static int32_t LengthV(const SurfaceSize& size) { return size.height; }
    static const Pixel32* At(const PixelReader& image, int32_t u, int32_t v) {
        return image.Row(v) + u;
    }
};

// One destination line (offset o from the centre along u): where it reads along u, and how
// long it is drawn along v. Positions along v are 64-bit: (v - cv) * Lv outgrows 32 bits on
// images wider than 65536, and an inset from a distortion outside 0..1000 may be large.
struct Line {
    bool shown;  // its length is not 0 and its source line lies inside the image
    int32_t sourceU;
    int32_t narrowLength;  // the length where every quotient on the line fits 32 bits, else 0
    int64_t length;
};

// Whether every numerator (v - cv) * Lv, for v from -1 to Lv, fits 32 bits.
constexpr bool NarrowProducts(int32_t lengthV) {
    return (int64_t{lengthV} / 2 + 1) * lengthV <= INT32_MAX;
}

class CardMapping {
  public:
    CardMapping(int32_t lengthU, int32_t lengthV, int32_t halfExtent, int32_t inset, int32_t sign,
                double inverseCos)
        : lengthV_(lengthV),
          centreU_(lengthU / 2),
          centreV_(lengthV / 2),
          halfExtent_(halfExtent),
          lines_(std::size_t(2) * halfExtent + 1) {
        const bool narrowProducts = NarrowProducts(lengthV);
        for (int32_t o = -halfExtent; o <= halfExtent; ++o) {
            // su(o) = trunc(cu + (o * s) * (1/c)); len(o) = (o * K * s) / D - K + Lv.
            const int32_t sourceU = static_cast<int32_t>(centreU_ + (o * sign) * inverseCos);
            const int64_t length = (int64_t{o} * inset * sign) / halfExtent - inset + lengthV;
            const bool shown = length != 0 && sourceU >= 0 && sourceU < lengthU;
            const bool narrow = narrowProducts && length >= INT32_MIN && length <= INT32_MAX;
            lines_[o + halfExtent] = {shown, sourceU, narrow ? static_cast<int32_t>(length) : 0,
                                      length};
        }
    }

    // The sources of destination row y for x = -1 .. width (one beyond the image at both ends,
    // for its edge pixels' neighbours), at sources[x]; null where a destination reads none
    // (beyond the card, on a line that shows nothing, or outside the image): sv =
    // (v - cv) * Lv / len(o) + cv on line o = u - cu.
    template <typename Axes>
    void FillSources(const PixelReader& image, int32_t y, int32_t width,
                     const Pixel32** sources) const {
        if constexpr (Axes::kLinesAreRows) {
            // The whole row is one line, so which quotient it takes is settled once: on i686 a
            // choice made per pixel kept the wide numerator's 64-bit sum going beside the
            // narrow one, in registers it does not have.
            const Line* line = LineAt(Axes::U(0, y) - centreU_);
            if (line == nullptr) {
                std::fill(sources - 1, sources + width + 1, nullptr);
            } else if (line->narrowLength != 0) {
                FillLine<true>(image, *line, width, sources);
            } else {
                FillLine<false>(image, *line, width, sources);
            }
        } else {
            for (int32_t x = -1; x <= width; ++x) {
                const Line* line = LineAt(Axes::U(x, y) - centreU_);
                int32_t sourceV;
                const bool found = line != nullptr && SourceV(*line, Axes::V(x, y), &sourceV);
                sources[x] = found ? Axes::At(image, line->sourceU, sourceV) : nullptr;
            }
        }
    }

  private:
    // The line at offset o, or null when it lies beyond the card or shows nothing.
    const Line* LineAt(int32_t o) const {
        if (std::abs(o) > halfExtent_) return nullptr;
        const Line& line = lines_[o + halfExtent_];
        return line.shown ? &line : nullptr;
    }

    // The sources along a destination row that is all one line, so that v is the column; its
    // quotients narrow or wide.
    template <bool kNarrow>
    void FillLine(const PixelReader& image, const Line& line, int32_t width,
                  const Pixel32** sources) const {
        const Pixel32* const sourceRow = image.Row(line.sourceU);
        for (int32_t x = -1; x <= width; ++x) {
            int32_t sv;
            const bool found = kNarrow ? NarrowSourceV(line, x, &sv) : WideSourceV(line, x, &sv);
            sources[x] = found ? sourceRow + sv : nullptr;
        }
    }

    // sv, when it lies inside the image. The same truncated quotient in 32 bits wherever the
    // operands fit: i686 has no 64-bit divide (the helper it calls costs several idivs, and
    // this runs five times a pixel), and every 64-bit compare there takes two registers.
    bool SourceV(const Line& line, int32_t v, int32_t* sourceV) const {
        return line.narrowLength != 0 ? NarrowSourceV(line, v, sourceV)
                                      : WideSourceV(line, v, sourceV);
    }

    bool NarrowSourceV(const Line& line, int32_t v, int32_t* sourceV) const {
        const int32_t offset = (v - centreV_) * lengthV_ / line.narrowLength;
        // cv + offset inside 0..Lv - 1, without forming a sum that might overflow.
        if (offset < -centreV_ || offset >= lengthV_ - centreV_) return false;
        *sourceV = centreV_ + offset;
        return true;
    }

    bool WideSourceV(const Line& line, int32_t v, int32_t* sourceV) const {
        const int64_t wide = (int64_t{v} - centreV_) * lengthV_ / line.length + centreV_;
        if (wide < 0 || wide >= lengthV_) return false;
        *sourceV = static_cast<int32_t>(wide);
        return true;
    }

    int32_t lengthV_;
    int32_t centreU_;
    int32_t centreV_;
    int32_t halfExtent_;
    WorkingBuffer<Line> lines_;
};

// n / (8 + count) as (n * m) >> 16 for every sum the smoothing forms (up to 12 * 255): a
// divide by a divisor known only at run time costs tens of cycles, three times a pixel.
constexpr int kLargestSum = 12 * 255;
constexpr int32_t kReciprocals[5] = {8192, 7282, 6554, 5958, 5462};

constexpr bool ReciprocalsExact() {
    for (int count = 0; count < 5; ++count) {
        for (int sum = 0; sum <= kLargestSum; ++sum) {
            if ((sum * kReciprocals[count]) >> 16 != sum / (8 + count)) return false;
        }
    }
    return true;
}
static_assert(ReciprocalsExact());

// (8 * centre + the neighbours found) / (8 + n) for blue, green and red; the centre's alpha.
// The channels add up in 16-bit lanes (no sum reaches 2^16), and the high half of each
// lane's product with the reciprocal is the quotient. A missing neighbour reads a zero
// pixel instead of taking a branch: at the card's edges which ones exist is as good as
// random, and the scalar sums spilled on i686.
class Smoothing {
  public:
    explicit Smoothing(Pixel32 centre) : centre_(centre), sum_(_mm_slli_epi16(Widen(centre), 3)) {}
    void Add(const Pixel32* neighbour) {
        static constexpr Pixel32 kNothing = 0;
        const bool found = neighbour != nullptr;
        sum_ = _mm_add_epi16(sum_, Widen(*(found ? neighbour : &kNothing)));
        count_ += found ? 1 : 0;
    }
    Pixel32 Result() const {
        const __m128i reciprocal = _mm_set1_epi16(short(kReciprocals[count_]));
        const __m128i quotients = _mm_mulhi_epu16(sum_, reciprocal);
        const Pixel32 colour = Pixel32(_mm_cvtsi128_si32(_mm_packus_epi16(quotients, quotients)));
        return (colour & plugin::kColourMask) | (centre_ & ~plugin::kColourMask);
    }

  private:
    static __m128i Widen(Pixel32 pixel) {
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128());
    }

    Pixel32 centre_;
    __m128i sum_;
    int count_ = 0;
};

// The sources of three consecutive destination rows (y - 1, y, y + 1), each one entry wider
// than the image at both ends. Each row of sources is worked out once, as the rows move down.
class SourceRows {
  public:
    SourceRows(const PixelReader& image, const CardMapping& card, int32_t width)
        : image_(image), card_(card), width_(width) {
        for (WorkingBuffer<const Pixel32*>& row : rows_) row.resize(std::size_t(width) + 2);
    }

    // Moves to destination row y: the first call (y = 0) fills all three.
    template <typename Axes>
    void MoveTo(int32_t y) {
        if (y == 0) {
            Fill<Axes>(rows_[0], -1);
            Fill<Axes>(rows_[1], 0);
        } else {
            rows_[0].swap(rows_[1]);
            rows_[1].swap(rows_[2]);
        }
        Fill<Axes>(rows_[2], y + 1);
    }

    // Row y - 1, y or y + 1 (offset -1, 0 or 1), indexed by x from -1 to width.
    const Pixel32* const* Row(int offset) const { return rows_[offset + 1].data() + 1; }

  private:
    template <typename Axes>
    void Fill(WorkingBuffer<const Pixel32*>& row, int32_t y) {
        card_.FillSources<Axes>(image_, y, width_, row.data() + 1);
    }

    const PixelReader& image_;
    const CardMapping& card_;
    int32_t width_;
    WorkingBuffer<const Pixel32*> rows_[3];
};

// The destination pixels of row y: the centre source smoothed with the sources of the four
// neighbouring destinations that have one, or transparent white without a centre.
void SmoothRow(const SourceRows& sources, int32_t width, Pixel32* out) {
    const Pixel32* const* above = sources.Row(-1);
    const Pixel32* const* here = sources.Row(0);
    const Pixel32* const* below = sources.Row(1);
    for (int32_t x = 0; x < width; ++x) {
        if (here[x] == nullptr) {
            out[x] = kTransparentWhite;
            continue;
        }
        Smoothing smoothing(*here[x]);
        smoothing.Add(here[x - 1]);
        smoothing.Add(here[x + 1]);
        smoothing.Add(above[x]);
        smoothing.Add(below[x]);
        out[x] = smoothing.Result();
    }
}

template <typename Axes>
int32_t Rotate(Surface& surface, double angle, double amount) {
    const SurfaceSize size = SizeOf(surface);
    if (IsEmpty(size)) return 0;
    const int32_t lengthU = Axes::LengthU(size);
    const int32_t lengthV = Axes::LengthV(size);

    double c = std::cos(angle);
    int32_t sign = 1;
    if (c < 0) {
        sign = -1;
        c = -c;
    }
    const int32_t halfExtent = static_cast<int32_t>((lengthU / 2) * c);
    if (halfExtent == 0 || lengthV < 2) return 0;
    // A distortion outside what the host offers could give an inset beyond any integer.
    const double inset = (1.0 - amount) * (lengthV / 2);
    if (!(std::fabs(inset) < 2147483648.0)) return 0;

    const CardMapping card(lengthU, lengthV, halfExtent, static_cast<int32_t>(inset), sign, 1 / c);
    auto result = ResultImage(size);
    const PixelReader image(surface);
    SourceRows sources(image, card, size.width);
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        sources.MoveTo<Axes>(y);
        SmoothRow(sources, size.width, result.data() + std::size_t(y) * size.width);
    }
    WriteWholeImage(surface, size, result.data());
    return 0;
}

}  // namespace

int32_t RotateVertical(Surface& surface, double angle, double amount) {
    return Rotate<TiltAboutRows>(surface, angle, amount);
}

int32_t RotateHorizontal(Surface& surface, double angle, double amount) {
    return Rotate<TiltAboutColumns>(surface, angle, amount);
}

}  // namespace tamarind
