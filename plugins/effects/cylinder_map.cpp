// Cylinder mapping: each row wrapped around the front half of a vertical cylinder, the middle
// magnified and the ends squeezed. Column x takes source column
// k = trunc((pi - acos((x - cx) / cx)) * W / pi); since the ten-decimal pi is a little less than
// the arc cosine's, the left end lands on 0 and the right end on W, which is not written. Rows
// go bottom-up, each taking its sources from itself as it was, so no pixel moves between rows.
#include <cmath>

#include "arc_cosine_estimate.h"
#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "row_changes.h"

namespace tamarind {
namespace {

// The source column of every destination column; the same for every row. The runtime's arc
// cosine (on Win32 some four times slower than glibc's) is asked only where its last bits
// could move a column.
WorkingBuffer<int32_t> SourceColumns(int32_t width) {
    const int32_t centre = width / 2;
    const double scale = width * kInversePi;
    WorkingBuffer<int32_t> columns(width);
    for (int32_t x = 0; x < width; ++x) {
        const double cosine = double(x - centre) / centre;
        columns[x] = AtArcCosine(
            cosine, [scale](double angle) { return static_cast<int32_t>((kPi - angle) * scale); });
    }
    return columns;
}

// The order in which a row can take its sources in place: the written columns are one run
// first..last (the usual case: only the last column of some odd widths maps past the row);
// those before split take sources at or right of themselves and left of split, the rest
// sources at or left of themselves. Squeezed at the ends and magnified in the middle, the
// mapping has that shape at every width (checked for each, never assumed). Then the right part
// taken from its right end leftwards, and the left part left to right, each read a source
// before anything is written over it.
struct InPlaceOrder {
    int32_t first;
    int32_t split;
    int32_t last;
};

bool FindInPlaceOrder(const WorkingBuffer<int32_t>& columns, InPlaceOrder* order) {
    const int32_t width = int32_t(columns.size());
    const auto written = [&](int32_t x) { return columns[x] >= 0 && columns[x] < width; };
    int32_t first = 0, last = width - 1;
    while (first < width && !written(first)) ++first;
    while (last >= first && !written(last)) --last;
    if (first > last) return false;
    int32_t split = first;
    while (split <= last && columns[split] >= split) ++split;
    for (int32_t x = first; x <= last; ++x) {
        const bool fits = x < split ? columns[x] < split : columns[x] <= x;
        if (!written(x) || !fits) return false;
    }
    *order = {first, split, last};
    return true;
}

// Row y mapped through columns in place, and the dirty rectangle widened over the run.
void MapRowInPlace(Surface& surface, Pixel32* row, int32_t y, const int32_t* columns,
                   const InPlaceOrder& order) {
    // Unrolled, the gathers' speed no longer rests on where the linker puts their loops.
#pragma GCC unroll 4
    for (int32_t x = order.last; x >= order.split; --x) row[x] = row[columns[x]];
#pragma GCC unroll 4
    for (int32_t x = order.first; x < order.split; ++x) row[x] = row[columns[x]];
    surface.SetPixel(order.first, y, row[order.first]);
    surface.SetPixel(order.last, y, row[order.last]);
}

}  // namespace

int32_t CylinderMap(Surface& surface) {
    const SurfaceSize size = SizeOf(surface);
    // One pixel wide, the centre column is 0 and the mapping divides zero by zero.
    if (IsEmpty(size) || size.width < 2) return 0;
    const WorkingBuffer<int32_t> columns = SourceColumns(size.width);
    // In place, a row needs neither a copy of itself nor a copy back, and on i686 every
    // SetPixel reloaded the image's bounds and row table after its store; otherwise each row
    // is read whole and set pixel by pixel.
    InPlaceOrder order{0, 0, -1};
    const bool inPlace = FindInPlaceOrder(columns, &order);
    WorkingBuffer<Pixel32> row(inPlace ? 0 : size.width);
    Pixel32* const* const rows = WritableRows(surface);

    for (int32_t done = 0; done < size.height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, size.height)) != 0) return -1;
        const int32_t y = size.height - 1 - done;
        if (inPlace) {
            MapRowInPlace(surface, rows[y], y, columns.data(), order);
            continue;
        }
        surface.ReadRect({0, y, size.width - 1, y}, row.data());
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t k = columns[x];
            if (k >= 0 && k < size.width) surface.SetPixel(x, y, row[k]);
        }
    }
    return 0;
}

}  // namespace tamarind
