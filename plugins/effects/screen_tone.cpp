// Screen tone: every pixel becomes the pixel of a tiled pattern chosen by its luminance, the
// bands and their patterns coming from the Filter folder beside the host's executable. With
// dithering, each pixel's distance from its band's level spreads to the pixels ahead
// (Jarvis-Judice-Ninke) over a ring of three float rows, so gradients mix neighbouring patterns
// instead of stepping. The result lands in one write at the end: a refusal or a cancel leaves
// the image as it was.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "allocation.h"
#include "bmp_reader.h"
#include "filters.h"
#include "geometry_support.h"
#include "platform.h"
#include "progress.h"
#include "tone_definition.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;
using plugin::Pixel32;

constexpr char kFilterFolder[] = "Filter";
constexpr char kDefinitionName[] = "tone_def.txt";

// Two guard cells on each side of the width columns catch the spread past either edge.
constexpr int32_t kGuardCells = 2;

// The patterns of the bands, each made by the reader and freed (DIB included) with the set.
class PatternSet {
  public:
    explicit PatternSet(std::size_t count)
        : surfaces_(std::make_unique<Surface[]>(count)), count_(count) {}

    // Reads every band's pattern; false when one of them could not be read.
    bool ReadAll(const std::string& folder, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < count_; ++i) {
            ReadBmpFile(platform::JoinPath(folder, names[i]), surfaces_[i]);
        }
        for (std::size_t i = 0; i < count_; ++i) {
            plugin::SurfaceSize size;
            surfaces_[i].GetSize(&size);
            if (size.width == 0 || size.height == 0) return false;
        }
        return true;
    }

    // The pattern pixel that tiles onto image position (x, y).
    Pixel32 TileAt(std::size_t band, int32_t x, int32_t y) const {
        const Surface& pattern = surfaces_[band];
        const SurfaceRecord& record = pattern.Record();
        Pixel32 pixel = 0;
        pattern.GetPixel(x % record.header.width, y % record.header.height, &pixel);
        return pixel;
    }

  private:
    std::unique_ptr<Surface[]> surfaces_;
    std::size_t count_;
};

int32_t Luminance(Pixel32 pixel) {
    return int32_t(ChannelOf(pixel, plugin::kRed) * 0.212671 +
                   ChannelOf(pixel, plugin::kGreen) * 0.71516 +
                   ChannelOf(pixel, plugin::kBlue) * 0.072169 + 0.5);
}

// Three rows of error cells, each width + 4 wide; row r is current, r + 1 next, r + 2 after.
class ErrorRing {
  public:
    explicit ErrorRing(int32_t width)
        : stride_(std::size_t(width) + 2 * kGuardCells), cells_(3 * stride_, 0.0f) {}

    // The cell of ring row (current + ahead) mod 3 at column x.
    float& At(int32_t ahead, int32_t x) {
        return cells_[std::size_t((current_ + ahead) % 3) * stride_ + std::size_t(x + kGuardCells)];
    }

    // Jarvis-Judice-Ninke: 7 5 on the current row, 3 5 7 5 3 on the next, 1 3 5 3 1 after it.
    void Spread(int32_t x, int32_t error) {
        static constexpr int32_t kWeights[3][5] = {
            {0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}};
        for (int32_t ahead = 0; ahead < 3; ++ahead) {
            for (int32_t dx = -2; dx <= 2; ++dx) {
                const int32_t weight = kWeights[ahead][dx + 2];
                if (weight == 0) continue;
                float& cell = At(ahead, x + dx);
                cell = float(double(cell) + double(error) * weight / 48);
            }
        }
    }

    // Clears the current row and makes the next one current.
    void Advance() {
        std::fill_n(&At(0, -kGuardCells), stride_, 0.0f);
        current_ = (current_ + 1) % 3;
    }

  private:
    std::size_t stride_;
    plugin::WorkingBuffer<float> cells_;
    int32_t current_ = 0;
};

// The tone of one pixel: its band's pattern pixel, the error spread when dithering.
Pixel32 TonePixel(Pixel32 source, int32_t x, int32_t y, const ToneBands& bands,
                  const PatternSet& patterns, ErrorRing* ring) {
    int32_t g = Luminance(source);
    if (ring != nullptr) g = int32_t(g + double(ring->At(0, x)));
    g = std::clamp(g, 0, 255);
    if (ring != nullptr) ring->Spread(x, g - bands.level[g]);
    return patterns.TileAt(bands.bandOf[g], x, y);
}

// The definition file's text, or nothing when it cannot be read.
std::optional<std::string> ReadDefinition(const std::string& folder) {
    std::optional<std::vector<uint8_t>> file = platform::ReadWholeFile(
        platform::JoinPath(folder, kDefinitionName), kMaxToneDefinitionBytes);
    if (!file) return std::nullopt;
    return std::string(file->begin(), file->end());
}

// The folder of the host's executable, without a trailing separator.
std::string HostFolder() {
    return platform::HostExecutableFolder();
}

}  // namespace

int32_t ScreenTone(Surface& surface, bool dither, int32_t /*ditherLevel: no effect*/) {
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    // Without a folder the path would start at the root, outside any Filter folder.
    const std::string host = HostFolder();
    if (host.empty()) return 0;
    const std::string folder = platform::JoinPath(host, kFilterFolder);
    const std::optional<std::string> definition = ReadDefinition(folder);
    if (!definition) return 0;
    const std::optional<ToneBands> bands = ParseToneDefinition(*definition);
    if (!bands) return -1;
    PatternSet patterns(bands->patternNames.size());
    if (!patterns.ReadAll(folder, bands->patternNames)) return -1;

    ErrorRing ring(size.width);
    // A count beyond 32 bits (65 536 x 65 536 on Win32) is refused, never wrapped.
    plugin::WorkingBuffer<Pixel32> result = ImageBuffer(size);
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        Pixel32* const row = result.data() + std::size_t(y) * size.width;
        for (int32_t x = 0; x < size.width; ++x) {
            Pixel32 source = 0;
            surface.GetPixel(x, y, &source);
            row[x] = TonePixel(source, x, y, *bands, patterns, dither ? &ring : nullptr);
        }
        ring.Advance();
    }
    surface.WriteRect(plugin::PixelRect{0, 0, size.width - 1, size.height - 1}, result.data());
    return 0;
}

}  // namespace tamarind
