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

}  // namespace

int32_t CylinderMap(Surface& surface) {
    const SurfaceSize size = SizeOf(surface);
    // One pixel wide, the centre column is 0 and the mapping divides zero by zero.
    if (IsEmpty(size) || size.width < 2) return 0;
    const WorkingBuffer<int32_t> columns = SourceColumns(size.width);
    WorkingBuffer<Pixel32> row(size.width);

    for (int32_t done = 0; done < size.height; ++done) {
        if (plugin::ReportProgress(0, plugin::Percent(done, size.height)) != 0) return -1;
        const int32_t y = size.height - 1 - done;
        surface.ReadRect({0, y, size.width - 1, y}, row.data());
        for (int32_t x = 0; x < size.width; ++x) {
            const int32_t k = columns[x];
            if (k >= 0 && k < size.width) surface.SetPixel(x, y, row[k]);
        }
    }
    return 0;
}

}  // namespace tamarind
