// Perspective rotation: the picture as a flat card turned about its centre line and seen in
// perspective. One algorithm on two axes: u runs across the turning line (the card shrinks along
// it by |cos angle| and turns over past 90 degrees), v along it (the far end is drawn shorter by
// twice the inset K). Every destination pixel is fetched by the inverse mapping from the
// unchanged image, smoothed with up to four neighbouring samples, and the whole result is
// written back in one piece, so a cancel leaves the image as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;

// RotateVertical tilts about the horizontal centre line: u is the row, v the column.
struct TiltAboutRows {
    static int32_t U(int32_t, int32_t y) { return y; }
    static int32_t V(int32_t x, int32_t) { return x; }
    static int32_t LengthU(const SurfaceSize& size) { return size.height; }
    static int32_t LengthV(const SurfaceSize& size) { return size.width; }
    static void Read(const PixelReader& image, int32_t u, int32_t v, Pixel32* pixel) {
        image.Get(v, u, pixel);
    }
};

// RotateHorizontal turns about the vertical centre line: u is the column, v the row.
struct TiltAboutColumns {
    static int32_t U(int32_t x, int32_t) { return x; }
    static int32_t V(int32_t, int32_t y) { return y; }
    static int32_t LengthU(const SurfaceSize& size) { return size.width; }
    static int32_t LengthV(const SurfaceSize& size) { return size.height; }
    static void Read(const PixelReader& image, int32_t u, int32_t v, Pixel32* pixel) {
        image.Get(u, v, pixel);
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

    int32_t CentreU() const { return centreU_; }

    // The line at offset o, or null when it lies beyond the card or shows nothing.
    const Line* LineAt(int32_t o) const {
        if (std::abs(o) > halfExtent_) return nullptr;
        const Line& line = lines_[o + halfExtent_];
        return line.shown ? &line : nullptr;
    }

    // Reads the source of position v on a shown line when it lies inside the image:
    // sv = (v - cv) * Lv / len(o) + cv.
    template <typename Axes>
    bool Sample(const PixelReader& image, const Line& line, int32_t v, Pixel32* pixel) const {
        int32_t sourceV;
        if (!SourceV(line, v, &sourceV)) return false;
        Axes::Read(image, line.sourceU, sourceV, pixel);
        return true;
    }

  private:
    // sv, when it lies inside the image. The same truncated quotient in 32 bits wherever the
    // operands fit: i686 has no 64-bit divide (the helper it calls costs several idivs, and
    // this runs five times a pixel), and every 64-bit compare there takes two registers.
    bool SourceV(const Line& line, int32_t v, int32_t* sourceV) const {
        if (line.narrowLength != 0) {
            const int32_t offset = (v - centreV_) * lengthV_ / line.narrowLength;
            // cv + offset inside 0..Lv - 1, without forming a sum that might overflow.
            if (offset < -centreV_ || offset >= lengthV_ - centreV_) return false;
            *sourceV = centreV_ + offset;
            return true;
        }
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

// (8 * centre + the neighbours found) / (8 + n) for blue, green and red; the centre's alpha.
class Smoothing {
  public:
    explicit Smoothing(Pixel32 centre) : centre_(centre) {
        for (int channel = plugin::kBlue; channel <= plugin::kRed; ++channel) {
            sums_[channel] = 8 * ChannelOf(centre, channel);
        }
    }
    void Add(Pixel32 neighbour) {
        for (int channel = plugin::kBlue; channel <= plugin::kRed; ++channel) {
            sums_[channel] += ChannelOf(neighbour, channel);
        }
        ++count_;
    }
    Pixel32 Result() const {
        const int divisor = 8 + count_;
        return plugin::MakePixel(sums_[plugin::kBlue] / divisor, sums_[plugin::kGreen] / divisor,
                                 sums_[plugin::kRed] / divisor, ChannelOf(centre_, plugin::kAlpha));
    }

  private:
    Pixel32 centre_;
    int sums_[3] = {};
    int count_ = 0;
};

template <typename Axes>
Pixel32 DestinationPixel(const PixelReader& image, const CardMapping& card, int32_t u, int32_t v) {
    const int32_t o = u - card.CentreU();
    const Line* line = card.LineAt(o);
    Pixel32 centre = 0;
    if (line == nullptr || !card.Sample<Axes>(image, *line, v, &centre)) {
        return kTransparentWhite;
    }
    Smoothing smoothing(centre);
    Pixel32 neighbour = 0;
    for (const int32_t side : {o - 1, o + 1}) {
        const Line* across = card.LineAt(side);
        if (across != nullptr && card.Sample<Axes>(image, *across, v, &neighbour)) {
            smoothing.Add(neighbour);
        }
    }
    for (const int32_t along : {v - 1, v + 1}) {
        if (card.Sample<Axes>(image, *line, along, &neighbour)) smoothing.Add(neighbour);
    }
    return smoothing.Result();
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
    WorkingBuffer<Pixel32> result = ImageBuffer(size);
    const PixelReader image(surface);
    Pixel32* out = result.data();
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        for (int32_t x = 0; x < size.width; ++x) {
            *out++ = DestinationPixel<Axes>(image, card, Axes::U(x, y), Axes::V(x, y));
        }
    }
    surface.WriteRect(WholeImage(size), result.data());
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
