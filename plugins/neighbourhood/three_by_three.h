// The frame of the two 3 x 3 filters: the whole image is read once as the source, and each
// inner row y = 1 .. H - 2 is computed from source rows y - 1, y and y + 1 and written at once,
// so no result feeds a later pixel and a cancel keeps the rows already finished. The outermost
// rows and columns are never written.
#pragma once

#include <cstdint>

#include "allocation.h"
#include "progress.h"
#include "whole_image.h"

namespace rozadiv {

// computeRow(above, row, below, width, out) writes out[0 .. width - 3], the new pixels of
// columns 1 .. width - 2.
template <typename ComputeRow>
int32_t RunThreeByThree(plugin::Surface& surface, ComputeRow computeRow) {
    WholeImage source;
    if (!source.Read(surface)) return 0;
    const int32_t width = source.Width();
    const int32_t height = source.Height();
    plugin::WorkingBuffer<Pixel32> inner(width > 2 ? std::size_t(width - 2) : 0);
    for (int32_t y = 1; y < height - 1; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        if (width < 3) continue;  // a column or two: nothing inside to write
        computeRow(source.Row(y - 1), source.Row(y), source.Row(y + 1), width, inner.data());
        surface.WriteRect({1, y, width - 2, y}, inner.data());
    }
    return 0;
}

}  // namespace rozadiv
