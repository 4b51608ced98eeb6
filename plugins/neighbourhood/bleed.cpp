// The bleed: darker colours spread into lighter surroundings. Every pixel, rows from the bottom
// up, visits the offsets of a disc in a fixed order; at each one the sample P (the image pixel
// there, or the last sample read when the offset falls outside) pulls the pixel toward itself
// by the opacity when its colour sum is the smaller. P is shared by the whole run, so an offset
// outside the image repeats whatever was read before, even at an earlier pixel.
//
// BleedRun below is that definition, pixel after pixel. The vector paths compute the same
// results many pixels at once (bleed_lanes.h): samples come from the unchanged image, never
// from the output, so a pixel depends only on the image and on the sample it starts with, and
// that is the last image pixel the pixel before it read, which geometry alone decides.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "allocation.h"
#include "bleed_row.h"
#include "filters.h"
#include "progress.h"
#include "vector_path.h"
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

// The lanes' pull, mulhi((P - D) << 7, 2a), is the floor of (P - D) * a / 256 for every
// difference of two channels and every opacity (bleed_lanes.h).
constexpr bool LanePullIsExact() {
    for (int32_t difference = -255; difference <= 255; ++difference) {
        for (int32_t opacity = 0; opacity <= 255; ++opacity) {
            const int32_t highHalf = ((difference * 128) * (2 * opacity)) >> 16;
            if (highHalf != (difference * opacity) >> 8) return false;
        }
    }
    return true;
}
static_assert(LanePullIsExact());

// The pixel-after-pixel definition: P carried from offset to offset and pixel to pixel.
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

// The offsets grouped by disc row: each row's kept dx form one run, the disc being convex.
WorkingBuffer<DiscRow> DiscRows(const WorkingBuffer<Offset>& offsets) {
    WorkingBuffer<DiscRow> rows;
    for (const Offset& offset : offsets) {
        if (rows.empty() || rows.back().dy != offset.dy) {
            rows.push_back({offset.dy, offset.dx, offset.dx});
        } else {
            rows.back().dxLast = offset.dx;
        }
    }
    return rows;
}

// Each offset as a step in planes of the given stride, in visiting order.
WorkingBuffer<std::ptrdiff_t> PlaneSteps(const WorkingBuffer<Offset>& offsets,
                                         std::ptrdiff_t stride) {
    WorkingBuffer<std::ptrdiff_t> steps;
    steps.reserve(offsets.size());
    for (const Offset& offset : offsets) steps.push_back(offset.dy * stride + offset.dx);
    return steps;
}

// The image as the lanes read it, a strip of rows at a time: 16-bit planes of blue, green, red,
// alpha and colour sum, each row padded on both sides. One strip's buffer serves every strip of
// the run, so the working memory stays a few hundred rows however tall the image is.
class LaneStrip {
  public:
    // Whether the planes of a strip for an image this size can be addressed; the definition
    // runs if not.
    static bool Fit(int32_t width, int32_t height, int32_t radius) {
        const uint64_t stride = uint64_t(width) + 2 * Padding(radius);
        const uint64_t count = stride * uint64_t(RowsHeld(height, radius)) * kPlaneCount;
        return count <= SIZE_MAX / sizeof(int16_t) / 2;
    }

    LaneStrip(const Surface& surface, int32_t width, int32_t height, int32_t radius)
        : radius_(radius),
          padding_(Padding(radius)),
          stride_(std::size_t(width) + 2 * padding_),
          planeSize_(stride_ * std::size_t(RowsHeld(height, radius))),
          lanes_(planeSize_ * kPlaneCount, 0),
          image_(ImageRows(surface)) {
        view_.planeSpacing = std::ptrdiff_t(planeSize_);
        view_.stride = std::ptrdiff_t(stride_);
        view_.width = width;
        view_.height = height;
        for (int c = 0; c < kPlaneCount; ++c) {
            view_.plane[c] = lanes_.data() + std::size_t(c) * planeSize_ + padding_;
        }
    }

    std::ptrdiff_t Stride() const { return view_.stride; }

    // Rows computed from one strip.
    int32_t RowsPerStrip() const { return std::max(kLeastRowsPerStrip, 2 * radius_); }

    // The strip for rows first .. last - 1 of the image: the rows their discs reach, dy running
    // from -r to r - 1.
    const BleedPlanes& Hold(int32_t first, int32_t last) {
        view_.top = std::max(0, first - radius_);
        const int32_t end = std::min(view_.height, last + radius_ - 1);
        for (int32_t y = view_.top; y < end; ++y) FillRow(y);
        return view_;
    }

  private:
    static constexpr int32_t kLeastRowsPerStrip = 32;

    static std::size_t Padding(int32_t radius) { return std::size_t(radius) + kBleedLanePadding; }
    static int32_t RowsHeld(int32_t height, int32_t radius) {
        const int64_t strip = std::max<int64_t>(kLeastRowsPerStrip, 2 * int64_t(radius));
        return int32_t(std::min<int64_t>(height, strip + 2 * int64_t(radius) - 1));
    }

    void FillRow(int32_t y) {
        const int32_t width = view_.width;
        const std::size_t start = std::size_t(y - view_.top) * stride_ + padding_;
        int16_t* const blue = lanes_.data() + start;
        int16_t* const green = blue + planeSize_;
        int16_t* const red = green + planeSize_;
        int16_t* const alpha = red + planeSize_;
        int16_t* const sum = alpha + planeSize_;
        // A surface without a bitmap reads nothing: the bleed then sees transparent black.
        if (image_ == nullptr) {
            for (int16_t* plane : {blue, green, red, alpha, sum}) std::fill_n(plane, width, 0);
            return;
        }
        const Pixel32* pixels = image_[y];
        for (int32_t x = 0; x < width; ++x) {
            const Pixel32 pixel = pixels[x];
            const auto b = int16_t(ChannelOf(pixel, plugin::kBlue));
            const auto g = int16_t(ChannelOf(pixel, plugin::kGreen));
            const auto r = int16_t(ChannelOf(pixel, plugin::kRed));
            blue[x] = b;
            green[x] = g;
            red[x] = r;
            alpha[x] = int16_t(ChannelOf(pixel, plugin::kAlpha));
            sum[x] = int16_t(b + g + r);
        }
    }

    const int32_t radius_;
    const std::size_t padding_;
    const std::size_t stride_;
    const std::size_t planeSize_;
    WorkingBuffer<int16_t> lanes_;
    const Pixel32* const* const image_;
    BleedPlanes view_{};
};

// Where the samples each pixel starts with come from: the last image pixel that the pixel
// before it in the visiting order read. Nothing is written to the image before the run ends, so
// these come straight from it.
class InheritedSamples {
  public:
    InheritedSamples(const Surface& surface, int32_t width, int32_t height,
                     const WorkingBuffer<DiscRow>& rows)
        : surface_(surface), width_(width), height_(height), rows_(rows) {}

    // The samples of pixels x .. x + count - 1 of row y. The previous pixel is the one to the
    // left, or the last of the row below (rows run from the bottom up); the very first pixel
    // starts with white.
    static void Fill(const void* self, int32_t x, int32_t y, int32_t count, uint32_t* samples) {
        const auto& inherited = *static_cast<const InheritedSamples*>(self);
        for (int32_t i = 0; i < count; ++i) samples[i] = inherited.Sample(x + i, y);
    }

  private:
    static constexpr Pixel32 kStartSample = 0xFFFFFFFF;

    Pixel32 Sample(int32_t x, int32_t y) const {
        if (x > 0) return LastRead(x - 1, y);
        return y + 1 < height_ ? LastRead(width_ - 1, y + 1) : kStartSample;
    }

    // The last offset of pixel (x, y) inside the image: the last disc row inside, at the
    // rightmost of its columns inside. The offset (0, 0) always is. Coordinates a radius beyond
    // the image fit a pointer difference: the image's pixels and the strip's planes are
    // addressable.
    Pixel32 LastRead(int32_t x, int32_t y) const {
        for (std::size_t k = rows_.size(); k-- > 0;) {
            const std::ptrdiff_t sy = std::ptrdiff_t(y) + rows_[k].dy;
            if (sy < 0 || sy >= height_) continue;
            const std::ptrdiff_t first = std::ptrdiff_t(x) + rows_[k].dxFirst;
            const std::ptrdiff_t last = std::ptrdiff_t(x) + rows_[k].dxLast;
            if (last < 0 || first >= width_) continue;
            const std::ptrdiff_t column = last < width_ ? last : width_ - 1;
            // Transparent black where the surface has no bitmap to read.
            Pixel32 pixel = 0;
            surface_.GetPixel(int32_t(column), int32_t(sy), &pixel);
            return pixel;
        }
        return kStartSample;
    }

    const Surface& surface_;
    const int32_t width_, height_;
    const WorkingBuffer<DiscRow>& rows_;
};

using BleedRowFunction = void (*)(const BleedRowJob&);

BleedRowFunction LaneRowFunction(VectorPath path) {
#if ROZADIV_HAS_AVX2
    if (path == VectorPath::kAvx2) return avx2::BleedRow;
#endif
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) return sse2::BleedRow;
#endif
    (void)path;
    return nullptr;
}

int32_t BleedPixelByPixel(const WholeImage& source, WholeImage& out,
                          const WorkingBuffer<Offset>& offsets, int32_t radius, int32_t opacity) {
    const int32_t width = source.Width(), height = source.Height();
    BleedRun run(source, offsets, radius, opacity);
    for (int32_t done = 0; done < height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, height)) != 0) return -1;
        const int32_t y = height - 1 - done;
        Pixel32* row = out.Row(y);
        for (int32_t x = 0; x < width; ++x) row[x] = run.Bleed(x, y, row[x]);
    }
    return 0;
}

// Every pixel of a row is written, so the output needs no copy of the image to start from.
int32_t BleedInLanes(BleedRowFunction bleedRow, Surface& surface, int32_t width, int32_t height,
                     const WorkingBuffer<Offset>& offsets, int32_t radius, int32_t opacity) {
    std::vector<Pixel32, UninitialisedAllocator<Pixel32>> out(std::size_t(width) * height);
    const WorkingBuffer<DiscRow> rows = DiscRows(offsets);
    LaneStrip strip(surface, width, height, radius);
    InheritedSamples inherited(surface, width, height, rows);
    const WorkingBuffer<std::ptrdiff_t> steps = PlaneSteps(offsets, strip.Stride());
    BleedRowJob job{nullptr,
                    rows.data(),
                    int32_t(rows.size()),
                    steps.data(),
                    int32_t(steps.size()),
                    radius,
                    opacity,
                    0,
                    InheritedSamples::Fill,
                    &inherited,
                    nullptr};
    int32_t stripFirst = height;  // no strip held yet
    for (int32_t done = 0; done < height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, height)) != 0) return -1;
        job.y = height - 1 - done;
        if (job.y < stripFirst) {
            stripFirst = std::max(0, job.y + 1 - strip.RowsPerStrip());
            job.planes = &strip.Hold(stripFirst, job.y + 1);
        }
        job.out = out.data() + std::size_t(job.y) * width;
        bleedRow(job);
    }
    surface.WriteRect({0, 0, width - 1, height - 1}, out.data());
    return 0;
}

}  // namespace

int32_t Bleed(Surface& surface, uint8_t opacity, int32_t size) {
    const int32_t radius = size / 2;
    // A negative radius keeps no offset and runs as an unchanged copy; a huge one cannot even
    // count its offsets.
    if (radius == 0 || radius > kMaxBleedRadius) return 0;
    plugin::SurfaceSize image;
    surface.GetSize(&image);
    if (PixelCount(image.width, image.height) == 0) return 0;
    const BleedRowFunction lanes = LaneRowFunction(ActiveVectorPath());
    // A negative radius takes the definition's path, which copies the image back unchanged.
    if (lanes != nullptr && radius > 0 && LaneStrip::Fit(image.width, image.height, radius)) {
        return BleedInLanes(lanes, surface, image.width, image.height,
                            DiscOffsets(radius, image.width), radius, opacity);
    }
    WholeImage source;
    if (!source.Read(surface)) return 0;
    WholeImage out;
    out.Read(surface);
    const int32_t result =
        BleedPixelByPixel(source, out, DiscOffsets(radius, source.Width()), radius, opacity);
    if (result == 0) out.WriteBack(surface);
    return result;
}

}  // namespace rozadiv
