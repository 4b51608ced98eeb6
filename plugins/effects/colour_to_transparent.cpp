// Colour to transparent: every pixel whose blue, green and red each lie within the tolerance of
// the key gets alpha 0 and keeps its colour bytes; the rest is left alone. In place, one
// progress report at the start of each row; a cancel leaves the rows already done changed.
#include "filters.h"
#include "match_table.h"
#include "progress.h"

namespace tamarind {

using plugin::ChannelOf;
using plugin::Pixel32;

int32_t ColourToTransparent(Surface& surface, const ColourKey& key, uint8_t range) {
    // 64 KiB on the stack: built afresh per call, no heap.
    const MatchTable table(range);
    const uint8_t* const red = table.Row(key[plugin::kRed]);
    const uint8_t* const green = table.Row(key[plugin::kGreen]);
    const uint8_t* const blue = table.Row(key[plugin::kBlue]);

    plugin::SurfaceSize size;
    surface.GetSize(&size);
    if (size.height == 0) return 0;
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        for (int32_t x = 0; x < size.width; ++x) {
            Pixel32 pixel;
            if (surface.GetPixel(x, y, &pixel) == 0) continue;
            // Red first, as the key was given; the pixel's own alpha plays no part.
            if (red[ChannelOf(pixel, plugin::kRed)] && green[ChannelOf(pixel, plugin::kGreen)] &&
                blue[ChannelOf(pixel, plugin::kBlue)]) {
                surface.SetPixel(x, y, pixel & plugin::kColourMask);
            }
        }
    }
    return 0;
}

}  // namespace tamarind
