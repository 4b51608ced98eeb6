// Cylinder mapping: each row wrapped around the front half of a vertical cylinder, the middle
// magnified and the ends squeezed. Column x takes source column
// k = trunc((pi - acos((x - cx) / cx)) * W / pi); since the ten-decimal pi is a little less than
// the arc cosine's, the left end lands on 0 and the right end on W, which is not written. Rows
// go bottom-up, each read whole before it is rewritten, so no pixel moves between rows.
#include <cmath>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"

namespace tamarind {
namespace {

// The source column of every destination column; the same for every row.
WorkingBuffer<int32_t> SourceColumns(int32_t width) {
    const int32_t centre = width / 2;
    const double scale = width * kInversePi;
    WorkingBuffer<int32_t> columns(width);
    for (int32_t x = 0; x < width; ++x) {
        const double cosine = double(x - centre) / centre;
        columns[x] = static_cast<int32_t>((kPi - std::acos(cosine)) * scale);
    }
    return columns;
}

// The columns that take a source inside the row, when they are one run first..last (the
// usual case: only the last column of some odd widths maps past the row); false otherwise.
bool WrittenRun(const WorkingBuffer<int32_t>& columns, int32_t* first, int32_t* last) {
    const int32_t width = int32_t(columns.size());
    const auto written = [&](int32_t x) { return columns[x] >= 0 && columns[x] < width; };
    int32_t x = 0;
    while (x < width && !written(x)) ++x;
    *first = x;
    while (x < width && written(x)) ++x;
    *last = x - 1;
    while (x < width && !written(x)) ++x;
    return x == width && *first <= *last;
}

}  // namespace

int32_t CylinderMap(Surface& surface) {
    const SurfaceSize size = SizeOf(surface);
    // One pixel wide, the centre column is 0 and the mapping divides zero by zero.
    if (IsEmpty(size) || size.width < 2) return 0;
    const WorkingBuffer<int32_t> columns = SourceColumns(size.width);
    WorkingBuffer<Pixel32> row(size.width);
    // Where the written columns are one run, each row goes back with one WriteRect over it,
    // which widens the dirty rectangle as setting its pixels one by one does; on i686 every
    // SetPixel reloaded the image's bounds and row table after its store.
    int32_t first = 0, last = -1;
    const bool oneRun = WrittenRun(columns, &first, &last);
    WorkingBuffer<Pixel32> mapped(oneRun ? size.width : 0);

    for (int32_t done = 0; done < size.height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, size.height)) != 0) return -1;
        const int32_t y = size.height - 1 - done;
        surface.ReadRect({0, y, size.width - 1, y}, row.data());
        if (oneRun) {
            // Unrolled, the gather's speed no longer rests on where the linker puts its loop.
#pragma GCC unroll 4
            for (int32_t x = first; x <= last; ++x) mapped[x] = row[columns[x]];
            surface.WriteRect({first, y, last, y}, mapped.data() + first);
            continue;
        }
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t k = columns[x];
            if (k >= 0 && k < size.width) surface.SetPixel(x, y, row[k]);
        }
    }
    return 0;
}

}  // namespace tamarind
