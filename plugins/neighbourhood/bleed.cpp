// The bleed: darker colours spread into lighter surroundings. Every pixel, rows from the bottom
// up, visits the offsets of a disc in a fixed order; at each one the sample P (the image pixel
// there, or the last sample read when the offset falls outside) pulls the pixel toward itself
// by the opacity when its colour sum is the smaller. P is shared by the whole run, so an offset
// outside the image repeats whatever was read before, even at an earlier pixel.
#include "allocation.h"
#include "filters.h"
#include "progress.h"
#include "whole_image.h"

namespace rozadiv {
namespace {

using plugin::ChannelOf;
using plugin::WorkingBuffer;

// (2r)^2 candidate offsets must be countable in 32 bits.
constexpr int32_t kMaxBleedRadius = 23170;

struct Offset {
    int32_t dx, dy;
    // dy rows and dx pixels away in the source buffer; used only where the whole disc lies
    // inside the image, and so within the buffer.
    int64_t step;
};

// dy from -r to r - 1, for each dx from -r to r - 1, kept when dx^2 + dy^2 < r^2.
WorkingBuffer<Offset> DiscOffsets(int32_t radius, int32_t width) {
    WorkingBuffer<Offset> offsets;
    const int64_t radiusSquared = int64_t(radius) * radius;
    for (int32_t dy = -radius; dy < radius; ++dy) {
        for (int32_t dx = -radius; dx < radius; ++dx) {
            if (int64_t(dx) * dx + int64_t(dy) * dy < radiusSquared) {
                offsets.push_back({dx, dy, int64_t(dy) * width + dx});
            }
        }
    }
    return offsets;
}

int ColourSum(Pixel32 pixel) {
    return ChannelOf(pixel, plugin::kBlue) + ChannelOf(pixel, plugin::kGreen) +
           ChannelOf(pixel, plugin::kRed);
}

// Each channel, alpha included, moves by the floor of (P - D) * a / 256.
Pixel32 PullToward(Pixel32 pixel, Pixel32 sample, int32_t opacity) {
    Pixel32 result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int32_t d = ChannelOf(pixel, channel);
        const int32_t p = ChannelOf(sample, channel);
        result |= Pixel32(d + (((p - d) * opacity) >> 8)) << (8 * channel);
    }
    return result;
}

void Visit(Pixel32 sample, int32_t opacity, Pixel32& pixel) {
    if (ColourSum(sample) < ColourSum(pixel)) pixel = PullToward(pixel, sample, opacity);
}

class BleedRun {
  public:
    BleedRun(const WholeImage& source, const WorkingBuffer<Offset>& offsets, int32_t radius,
             int32_t opacity)
        : source_(source), offsets_(offsets), radius_(radius), opacity_(opacity) {}

    Pixel32 Bleed(int32_t x, int32_t y, Pixel32 pixel) {
        if (DiscInside(x, y)) {
            // Every offset in the image: no test, and P ends as the last offset's pixel.
            const Pixel32* centre = source_.Row(y) + x;
            for (const Offset& offset : offsets_) {
                sample_ = centre[static_cast<std::ptrdiff_t>(offset.step)];
                Visit(sample_, opacity_, pixel);
            }
            return pixel;
        }
        for (const Offset& offset : offsets_) {
            const int32_t sx = x + offset.dx, sy = y + offset.dy;
            if (sx >= 0 && sy >= 0 && sx < source_.Width() && sy < source_.Height()) {
                sample_ = source_.Row(sy)[sx];
            }
            Visit(sample_, opacity_, pixel);
        }
        return pixel;
    }

  private:
    bool DiscInside(int32_t x, int32_t y) const {
        return x >= radius_ && y >= radius_ && x + radius_ <= source_.Width() &&
               y + radius_ <= source_.Height();
    }

    const WholeImage& source_;
    const WorkingBuffer<Offset>& offsets_;
    const int32_t radius_;
    const int32_t opacity_;
    Pixel32 sample_ = 0xFFFFFFFF;  // opaque white until the first read
};

}  // namespace

int32_t Bleed(Surface& surface, uint8_t opacity, int32_t size) {
    const int32_t radius = size / 2;
    // A negative radius keeps no offset and runs as an unchanged copy; a huge one cannot even
    // count its offsets.
    if (radius == 0 || radius > kMaxBleedRadius) return 0;
    WholeImage source;
    if (!source.Read(surface)) return 0;
    WholeImage out;
    out.Read(surface);
    const int32_t width = source.Width(), height = source.Height();
    const WorkingBuffer<Offset> offsets = DiscOffsets(radius, width);
    BleedRun run(source, offsets, radius, opacity);
    for (int32_t done = 0; done < height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, height)) != 0) return -1;
        const int32_t y = height - 1 - done;
        Pixel32* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) row[x] = run.Bleed(x, y, row[x]);
    }
    out.WriteBack(surface);
    return 0;
}

}  // namespace rozadiv
