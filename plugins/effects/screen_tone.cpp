// Screen tone: every pixel becomes the pixel of a tiled pattern chosen by its luminance, the
// bands and their patterns coming from the Filter folder beside the host's executable. With
// dithering, each pixel's distance from its band's level spreads to the pixels ahead
// (Jarvis-Judice-Ninke) over a ring of three float rows, so gradients mix neighbouring patterns
// instead of stepping. The result lands in one write at the end: a refusal or a cancel leaves
// the image as it was.
#include <emmintrin.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "allocation.h"
#include "bmp_reader.h"
#include "filters.h"
#include "geometry_support.h"
#include "platform.h"
#include "progress.h"
#include "tone_definition.h"
#include "whole_image_write.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;
using plugin::Pixel32;

constexpr char kFilterFolder[] = "Filter";
constexpr char kDefinitionName[] = "tone_def.txt";

// Two guard cells on each side of the width columns catch the spread past either edge.
constexpr int32_t kGuardCells = 2;

// A band's pattern, which the reader sizes through Create. It stays the filter's own, so it
// keeps its pixels in working memory: making and freeing a DIB section for each of them was a
// twentieth of a run on Win32.
class PatternSurface final : public Surface {
  public:
    int32_t Create(const plugin::SurfaceSize& size) override { return CreateInMemory(size); }
};

// The patterns of the bands, each made by the reader and freed with the set.
class PatternSet {
  public:
    explicit PatternSet(std::size_t count)
        : surfaces_(std::make_unique<PatternSurface[]>(count)),
          tiles_(std::make_unique<Tile[]>(count)),
          count_(count) {}

    // Reads every band's pattern; false when one of them could not be read.
    bool ReadAll(const std::string& folder, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < count_; ++i) {
            ReadBmpFile(platform::JoinPath(folder, names[i]), surfaces_[i]);
        }
        for (std::size_t i = 0; i < count_; ++i) {
            plugin::SurfaceSize size;
            surfaces_[i].GetSize(&size);
            if (size.width == 0 || size.height == 0) return false;
            tiles_[i].rows = surfaces_[i].Record().rows;
            tiles_[i].width = uint32_t(size.width);
            tiles_[i].height = uint32_t(size.height);
        }
        return true;
    }

    // x mod width for every column of an image imageWidth wide, one table per distinct
    // pattern width: with dithering the band changes from pixel to pixel, and a divide per
    // pixel was a fifth of the run. Past a budget of entries the remainders are taken as
    // before.
    void TabulateColumns(int32_t imageWidth) {
        constexpr std::size_t kMostEntries = std::size_t{1} << 22;
        std::vector<uint32_t> widths;
        for (std::size_t i = 0; i < count_; ++i) {
            if (std::find(widths.begin(), widths.end(), tiles_[i].width) == widths.end())
                widths.push_back(tiles_[i].width);
        }
        const std::size_t columns = std::size_t(std::max(imageWidth, 0));
        if (columns == 0 || widths.size() > kMostEntries / columns) return;
        columnTables_ = plugin::WorkingBuffer<uint32_t>(widths.size() * columns);
        for (std::size_t k = 0; k < widths.size(); ++k) {
            uint32_t* const table = columnTables_.data() + k * columns;
            for (std::size_t x = 0; x < columns; ++x) table[x] = uint32_t(x) % widths[k];
            for (std::size_t i = 0; i < count_; ++i) {
                if (tiles_[i].width == widths[k]) tiles_[i].columns = table;
            }
        }
    }

    // The pattern pixel that tiles onto image position (x, y), x and y not negative.
    Pixel32 TileAt(std::size_t band, int32_t x, int32_t y) {
        Tile& tile = tiles_[band];
        if (tile.y != y) {
            tile.y = y;
            tile.row = tile.rows[uint32_t(y) % tile.height];
        }
        const uint32_t column =
            tile.columns != nullptr ? tile.columns[x] : uint32_t(x) % tile.width;
        return tile.row[column];
    }

  private:
    // A pattern (read, so its sides are positive), its columns' table when there is one, and
    // its row for the image row it last gave a pixel to.
    struct Tile {
        const Pixel32* const* rows = nullptr;
        const uint32_t* columns = nullptr;
        uint32_t width = 1;
        uint32_t height = 1;
        int32_t y = -1;  // no row yet
        const Pixel32* row = nullptr;
    };

    std::unique_ptr<PatternSurface[]> surfaces_;
    std::unique_ptr<Tile[]> tiles_;
    std::size_t count_;
    plugin::WorkingBuffer<uint32_t> columnTables_;
};

int32_t Luminance(Pixel32 pixel) {
    return int32_t(ChannelOf(pixel, plugin::kRed) * 0.212671 +
                   ChannelOf(pixel, plugin::kGreen) * 0.71516 +
                   ChannelOf(pixel, plugin::kBlue) * 0.072169 + 0.5);
}

// error x weight / 48 for each weight of the spread, for every luminance g, whose error is
// g - level[g]: the same doubles the spread would divide out per cell, twelve times a pixel,
// taken once per luminance. They are laid out as the row after next takes them from a pixel
// (1 3 5 3 1, left to right) and then the next row (3 5 7 5 3), so each row's five lie side
// by side, as its cells do.
class SpreadShares {
  public:
    static constexpr int32_t kWeights[10] = {1, 3, 5, 3, 1, 3, 5, 7, 5, 3};
    static constexpr int32_t kAfterNext = 0, kNext = 5;

    explicit SpreadShares(const ToneBands& bands) {
        for (int32_t g = 0; g < 256; ++g) {
            const int32_t error = g - bands.level[g];
            for (int32_t i = 0; i < 10; ++i) shares_[g][i] = double(error) * kWeights[i] / 48;
        }
    }

    // The shares of luminance g, by the weights above.
    const double* Of(int32_t g) const { return shares_[g]; }

  private:
    double shares_[256][10];
};

// Four cells of a row ahead of the current one, x - 2 .. x + 1, while pixel x spreads to
// them and to x + 2. Each cell takes the shares of five pixels in turn, so the four stay in a
// register between pixels: a store and a reload of each on every pixel, and a conversion
// each way per cell, were the bulk of the loop's work, and on i686 what bounded it.
// Two lanes at a time, each cell takes the same double sum and float rounding as alone.
class SpreadWindow {
  public:
    // cells: column 0 of the row, whose cells -2 .. 1 start the window.
    explicit SpreadWindow(float* cells) : cells_(cells), four_(_mm_loadu_ps(cells - 2)) {}

    // Adds pixel x's five shares, in order, to cells x - 2 .. x + 2, stores cell x - 2, which
    // no later pixel reaches, and moves on to x + 1.
    void Spread(int32_t x, const double* shares) {
        const __m128d left = _mm_add_pd(_mm_cvtps_pd(four_), _mm_loadu_pd(shares));
        const __m128d right =
            _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(four_, four_)), _mm_loadu_pd(shares + 2));
        const __m128 added = _mm_movelh_ps(_mm_cvtpd_ps(left), _mm_cvtpd_ps(right));
        _mm_store_ss(cells_ + x - 2, added);
        const float entering = float(double(cells_[x + 2]) + shares[4]);
        // added 1 2 3, then the entering cell.
        const __m128 high = _mm_shuffle_ps(added, _mm_set_ss(entering), _MM_SHUFFLE(0, 0, 3, 3));
        four_ = _mm_shuffle_ps(added, high, _MM_SHUFFLE(2, 0, 2, 1));
    }

    // Stores the four cells still held, once the row's last pixel x = width - 1 has spread.
    void Finish(int32_t width) { _mm_storeu_ps(cells_ + width - 2, four_); }

  private:
    float* cells_;
    __m128 four_;
};

// Three rows of error cells, each width + 4 wide; row r is current, r + 1 next, r + 2 after.
class ErrorRing {
  public:
    explicit ErrorRing(int32_t width)
        : stride_(std::size_t(width) + 2 * kGuardCells), cells_(3 * stride_, 0.0f) {
        Place();
    }

    // Column 0 of the current row (ahead 0), the next (1) or the one after (2); two guard
    // cells lie on either side.
    float* Row(int32_t ahead) const { return rows_[ahead]; }

    // Clears the current row and makes the next one current.
    void Advance() {
        std::fill_n(rows_[0] - kGuardCells, stride_, 0.0f);
        current_ = (current_ + 1) % 3;
        Place();
    }

  private:
    // Column 0 of ring rows current, current + 1 and current + 2 (mod 3).
    void Place() {
        for (int32_t ahead = 0; ahead < 3; ++ahead) {
            rows_[ahead] = cells_.data() + std::size_t((current_ + ahead) % 3) * stride_ +
                           std::size_t(kGuardCells);
        }
    }

    std::size_t stride_;
    plugin::WorkingBuffer<float> cells_;
    int32_t current_ = 0;
    float* rows_[3];
};

// A cell's share of an error, added in double and kept in float.
float AddShare(float cell, double share) {
    return float(double(cell) + share);
}

// One row without dithering: each pixel its luminance's band.
void ToneRow(const Pixel32* sources, Pixel32* out, int32_t width, int32_t y, const ToneBands& bands,
             PatternSet& patterns) {
    for (int32_t x = 0; x < width; ++x) {
        const int32_t g = std::clamp(Luminance(sources[x]), 0, 255);
        out[x] = patterns.TileAt(bands.bandOf[g], x, y);
    }
}

// One dithered row, Jarvis-Judice-Ninke: the error goes 7 5 to the current row, 3 5 7 5 3 to
// the next, 1 3 5 3 1 to the one after. Each pixel touches a cell once, so the order of its
// additions does not matter. The current row's two cells ahead stay in registers: each
// pixel reads the cell the one before it added to last, and a trip through memory would put
// a store and its reload on every pixel's path. The current row is cleared afterwards, so
// its cells are never written back.
void ToneDitheredRow(const Pixel32* sources, Pixel32* out, int32_t width, int32_t y,
                     const ToneBands& bands, const SpreadShares& shares, PatternSet& patterns,
                     const ErrorRing& ring) {
    const float* const current = ring.Row(0);
    SpreadWindow next(ring.Row(1)), after(ring.Row(2));
    float here = current[0], ahead = current[1];
    for (int32_t x = 0; x < width; ++x) {
        const int32_t g = std::clamp(int32_t(Luminance(sources[x]) + double(here)), 0, 255);
        const double* const share = shares.Of(g);
        const double* const toNext = share + SpreadShares::kNext;  // 3 5 7 5 3
        here = AddShare(ahead, toNext[2]);
        ahead = AddShare(current[x + 2], toNext[1]);
        next.Spread(x, toNext);
        after.Spread(x, share + SpreadShares::kAfterNext);
        out[x] = patterns.TileAt(bands.bandOf[g], x, y);
    }
    next.Finish(width);
    after.Finish(width);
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
    const plugin::SurfaceSize size = SizeOf(surface);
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
    patterns.TabulateColumns(size.width);

    ErrorRing ring(size.width);
    const SpreadShares shares(*bands);
    const PixelReader image(surface);
    // A record with pixels but no bitmap reads as black, as GetPixel gives it.
    const bool readable = surface.Record().bitmap != nullptr;
    const plugin::WorkingBuffer<Pixel32> black(readable ? 0 : std::size_t(size.width));
    // A count beyond 32 bits (65 536 x 65 536 on Win32) is refused, never wrapped.
    // Every row of the result is written before it lands, so it is not cleared first.
    auto result = ResultImage(size);
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        Pixel32* const row = result.data() + std::size_t(y) * size.width;
        const Pixel32* const sources = readable ? image.Row(y) : black.data();
        if (dither) {
            ToneDitheredRow(sources, row, size.width, y, *bands, shares, patterns, ring);
            ring.Advance();
        } else {
            ToneRow(sources, row, size.width, y, *bands, patterns);
        }
    }
    WriteWholeImage(surface, size, result.data());
    return 0;
}

}  // namespace tamarind
