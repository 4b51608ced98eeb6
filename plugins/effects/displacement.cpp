// The interference wave and wobble filters: every pixel fetched from a source displaced by
// random sine-wave tables. The interference wave shifts columns sideways by Tx[x] and rows up
// or down by Ty[y]; the wobble shifts each column diagonally by T[x] in both directions. The
// result goes to a copy that is written back in one piece, so sources always come from the
// unchanged image and a cancel changes nothing.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "wave_tables.h"
#include "whole_image_write.h"

namespace tamarind {
namespace {

// True when position - offset, taken exactly, lies in [0, limit). The difference wraps in 32
// unsigned bits, which sends a negative one (never below -2^31 here: no offset is INT32_MIN)
// past every limit below 2^31, and one above INT32_MAX stays past it.
bool Inside(int32_t position, int32_t offset, uint32_t limit) {
    return uint32_t(position) - uint32_t(offset) < limit;
}

// The columns whose source column lies inside the image form, apart from a few at either edge
// that a wave pushes past it, one run. Where a row's source rows all lie inside too, the run
// reads without a test per pixel.
struct ColumnRun {
    int32_t begin = 0;
    int32_t end = 0;
};

// The longest run of columns whose source column (-1 outside) lies inside the image.
template <typename SourceColumn>
ColumnRun LongestInsideRun(int32_t width, const SourceColumn& sourceColumn) {
    ColumnRun longest, current;
    for (int32_t x = 0; x < width; ++x) {
        if (sourceColumn(x) < 0) {
            current = {x + 1, x + 1};
            continue;
        }
        current.end = x + 1;
        if (current.end - current.begin > longest.end - longest.begin) longest = current;
    }
    return longest;
}

// The source column of every column of an interference wave, the same for every row; -1 where
// it lies outside the image (so the loop tests a sign, not a width it would have to hold).
// Each row reads them from its own source row, or from the table of -1 when that row lies
// outside the image.
class WaveColumns {
  public:
    WaveColumns(const SurfaceSize& size, const WorkingBuffer<int32_t>& across)
        : inside_(across.size()), outside_(across.size(), -1) {
        for (int32_t x = 0; x < size.width; ++x) {
            inside_[x] = Inside(x, across[x], uint32_t(size.width)) ? x - across[x] : -1;
        }
        run_ = LongestInsideRun(size.width, [this](int32_t x) { return inside_[x]; });
    }

    const int32_t* OfRowInside() const { return inside_.data(); }
    const int32_t* OfRowOutside() const { return outside_.data(); }
    const ColumnRun& Run() const { return run_; }

  private:
    WorkingBuffer<int32_t> inside_;
    WorkingBuffer<int32_t> outside_;
    ColumnRun run_;
};

// One row of an interference wave: every pixel's source lies in the same row of the image,
// shifted sideways by its column's offset.
class WaveRow {
  public:
    WaveRow(const PixelReader& image, const SurfaceSize& size, const WaveColumns& columns,
            int32_t y, int32_t dy)
        : columns_(columns.OfRowOutside()) {
        if (!Inside(y, dy, uint32_t(size.height))) return;
        row_ = image.Row(y - dy);
        columns_ = columns.OfRowInside();
        run_ = columns.Run();
    }

    // True and the source of pixel x when it lies inside the image; false otherwise.
    bool Source(int32_t x, Pixel32* pixel) const {
        const int32_t sourceX = columns_[x];
        if (sourceX < 0) return false;
        *pixel = row_[sourceX];
        return true;
    }

    // The columns whose sources all lie inside the image, and the source of one of them.
    const ColumnRun& InsideRun() const { return run_; }
    Pixel32 InsideSource(int32_t x) const { return row_[columns_[x]]; }
    // The sources of x .. x + 3, all inside, stored at once: one store in place of four makes
    // the gather faster on both targets, most on i686. The wobble's reads, scattered over
    // many rows, do not gain from it, so it keeps a store per pixel.
    void StoreFourInside(int32_t x, Pixel32* out) const {
        const auto source = [this, x](int32_t i) {
            return _mm_cvtsi32_si128(int32_t(InsideSource(x + i)));
        };
        const __m128i low = _mm_unpacklo_epi32(source(0), source(1));
        const __m128i high = _mm_unpacklo_epi32(source(2), source(3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi64(low, high));
    }

  private:
    const int32_t* columns_;
    const Pixel32* row_ = nullptr;
    ColumnRun run_;
};

// A wobble column: the source column (-1 outside the image), how far up it reads, and, on rows
// evenly spaced, how many bytes from the destination's row its source lies.
struct WobbleColumn {
    int32_t source;
    int32_t lag;
    uintptr_t offset;
};

// The wobble's columns and their run inside the image, with the least and the greatest lag
// within the run: the rows whose sources from every column of the run lie inside the image
// are those that both lags keep inside.
class WobbleColumns {
  public:
    // Without evenly spaced rows every pixel goes through the row table and its tests.
    WobbleColumns(const PixelReader& image, const SurfaceSize& size,
                  const WorkingBuffer<int32_t>& lags)
        : columns_(lags.size()) {
        intptr_t spacing = 0;
        const bool even = image.EvenRowSpacing(&spacing);
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t lag = lags[x];
            const int32_t source = Inside(x, lag, uint32_t(size.width)) ? x - lag : -1;
            // Wraps like the address sum it stands for: source * 4 - lag * spacing.
            const uintptr_t offset =
                uintptr_t(source) * sizeof(Pixel32) - uintptr_t(lag) * uintptr_t(spacing);
            columns_[x] = {source, lag, offset};
        }
        if (!even) return;
        run_ = LongestInsideRun(size.width, [this](int32_t x) { return columns_[x].source; });
        if (run_.begin == run_.end) return;
        const auto [least, greatest] =
            std::minmax_element(lags.begin() + run_.begin, lags.begin() + run_.end);
        leastLag_ = *least;
        greatestLag_ = *greatest;
    }

    const WobbleColumn* data() const { return columns_.data(); }

    // The run when row y reads inside the image from all of it, else an empty run.
    ColumnRun RunInsideAt(int32_t y, uint32_t height) const {
        if (Inside(y, leastLag_, height) && Inside(y, greatestLag_, height)) return run_;
        return {};
    }

  private:
    WorkingBuffer<WobbleColumn> columns_;
    ColumnRun run_;
    int32_t leastLag_ = 0;
    int32_t greatestLag_ = 0;
};

// One row of a wobble: pixel x comes from (x - T[x], y - T[x]).
class WobbleRow {
  public:
    WobbleRow(const PixelReader& image, const SurfaceSize& size, const WobbleColumns& columns,
              int32_t y)
        : rows_(image.Rows()),
          columns_(columns.data()),
          height_(size.height),
          y_(y),
          run_(columns.RunInsideAt(y, size.height)) {}

    bool Source(int32_t x, Pixel32* pixel) const {
        const WobbleColumn column = columns_[x];
        if (column.source < 0 || !Inside(y_, column.lag, height_)) return false;
        *pixel = rows_[y_ - column.lag][column.source];
        return true;
    }

    const ColumnRun& InsideRun() const { return run_; }
    // Rows evenly spaced: one load for the offset, one for the pixel.
    Pixel32 InsideSource(int32_t x) const {
        return *reinterpret_cast<const Pixel32*>(reinterpret_cast<uintptr_t>(rows_[y_]) +
                                                 columns_[x].offset);
    }

  private:
    const Pixel32* const* rows_;
    const WobbleColumn* columns_;
    uint32_t height_;
    int32_t y_;
    ColumnRun run_;
};

// The last pixel read in scan order, once there is one.
struct Sample {
    Pixel32 pixel = 0;
    bool taken = false;
};

// Fills columns begin..end - 1 of a row of the result. A source outside the image repeats the
// last pixel read in scan order; until the first read inside the image, a pixel keeps its own
// value. The loop after the first read has no such test.
template <typename Row>
void FillTested(const Row& sources, int32_t begin, int32_t end, const Pixel32* own, Pixel32* out,
                Sample* sample) {
    int32_t x = begin;
    for (; !sample->taken && x < end; ++x) {
        sample->taken = sources.Source(x, &sample->pixel);
        out[x] = sample->taken ? sample->pixel : own[x];
    }
    Pixel32 last = sample->pixel;
#pragma GCC unroll 4
    for (; x < end; ++x) {
        sources.Source(x, &last);
        out[x] = last;
    }
    sample->pixel = last;
}

// Fills one row of the result: the run whose sources all lie inside the image without a test,
// the columns either side of it pixel by pixel.
template <typename Row>
void FillRow(const Row& sources, int32_t width, const Pixel32* own, Pixel32* out, Sample* sample) {
    const ColumnRun run = sources.InsideRun();
    FillTested(sources, 0, run.begin, own, out, sample);
    if (run.begin < run.end) {
        int32_t x = run.begin;
        if constexpr (requires { sources.StoreFourInside(x, out); }) {
            for (; run.end - x >= 4; x += 4) sources.StoreFourInside(x, out);
        }
#pragma GCC unroll 4
        for (; x < run.end; ++x) out[x] = sources.InsideSource(x);
        *sample = {out[run.end - 1], true};
    }
    FillTested(sources, run.end, width, own, out, sample);
}

// Fills the whole result row by row from the rows that makeRow(y) gives, then writes it back.
template <typename MakeRow>
int32_t Displace(Surface& surface, const SurfaceSize& size, const PixelReader& image,
                 const MakeRow& makeRow) {
    auto result = ResultImage(size);
    Sample sample;
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        Pixel32* const out = result.data() + std::size_t(y) * size.width;
        FillRow(makeRow(y), size.width, image.Row(y), out, &sample);
    }
    WriteWholeImage(surface, size, result.data());
    return 0;
}

}  // namespace

int32_t InterferenceWave(Surface& surface, int32_t period) {
    const SurfaceSize size = SizeOf(surface);
    // A period below 1 has no wave length to draw (r() % 0).
    if (period < 1) return 0;
    // The tables come first, so an image without pixels still takes its draws.
    PhaseSines sines(period);
    const WorkingBuffer<int32_t> across = BuildWaveTable(size.width, period, sines);
    const WorkingBuffer<int32_t> down = BuildWaveTable(size.height, period, sines);
    if (IsEmpty(size)) return 0;
    const PixelReader image(surface);
    const WaveColumns columns(size, across);
    return Displace(surface, size, image,
                    [&](int32_t y) { return WaveRow(image, size, columns, y, down[y]); });
}

int32_t Wobble(Surface& surface, int32_t period, int32_t amplitudeLimit) {
    const SurfaceSize size = SizeOf(surface);
    // Below 1 there is no wave length to draw; the lowest limit, as an amplitude, gives
    // displacements of 2^31, which no 32-bit table entry holds.
    if (period < 1 || amplitudeLimit == INT32_MIN) return 0;
    const WorkingBuffer<int32_t> table = BuildWobbleTable(size.width, period, amplitudeLimit);
    if (IsEmpty(size)) return 0;
    const PixelReader image(surface);
    const WobbleColumns columns(image, size, table);
    return Displace(surface, size, image,
                    [&](int32_t y) { return WobbleRow(image, size, columns, y); });
}

}  // namespace tamarind
