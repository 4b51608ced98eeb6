// Drop shadow: a soft black shadow of the shape (every pixel whose alpha is not 0) cast onto the
// transparent and translucent pixels, displaced by (-dx, -dy). The strength map carries a margin
// of blur cells on every side, so the ramp can spread past the image's edges. In place, one
// progress report per row; a cancel keeps the rows already shaded.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "row_changes.h"
#include "shadow_map.h"
#include "shadow_shading.h"
#include "uncleared_buffer.h"

namespace tamarind {
namespace {

using plugin::Pixel32;

// The image's alphas at (x + blur, y + blur) of the mask, 0 in the margin around them.
void FillMask(const PixelReader& image, plugin::SurfaceSize size, plugin::SurfaceSize map,
              int32_t blur, uint8_t* mask) {
    const std::size_t stride = std::size_t(map.width);
    const std::size_t margin = std::size_t(blur) * stride;
    std::fill_n(mask, margin, uint8_t{0});
    std::fill_n(mask + std::size_t(map.height - blur) * stride, margin, uint8_t{0});
    for (int32_t y = 0; y < size.height; ++y) {
        uint8_t* const line = mask + std::size_t(y + blur) * stride;
        std::fill_n(line, blur, uint8_t{0});
        const Pixel32* const pixels = image.Row(y);
        for (int32_t x = 0; x < size.width; ++x) line[blur + x] = uint8_t(pixels[x] >> 24);
        std::fill_n(line + blur + size.width, blur, uint8_t{0});
    }
}

// The map's cells, or 0 when a map that large cannot be addressed.
std::size_t MapCells(plugin::SurfaceSize map) {
    const int64_t cells = int64_t{map.width} * map.height;
    if (cells <= 0 || uint64_t(cells) > std::numeric_limits<std::size_t>::max() / sizeof(int32_t))
        return 0;
    return std::size_t(cells);
}

}  // namespace

int32_t DropShadow(Surface& surface, double direction, int32_t distance, uint8_t density,
                   int32_t blur) {
    const plugin::SurfaceSize size = SizeOf(surface);
    // Below 2 the ramp is not built: no cell has a strength, so no pixel can change.
    if (blur < 2 || size.width == 0 || size.height == 0) return 0;
    const int64_t mapWidth = int64_t{size.width} + 2 * int64_t{blur};
    const int64_t mapHeight = int64_t{size.height} + 2 * int64_t{blur};
    if (mapWidth > INT32_MAX || mapHeight > INT32_MAX) return 0;
    const plugin::SurfaceSize map{int32_t(mapWidth), int32_t(mapHeight)};
    const std::size_t cells = MapCells(map);
    if (cells == 0) return 0;

    const PixelReader image(surface);
    UnclearedBuffer<uint8_t> mask(cells);
    FillMask(image, size, map, blur, mask.data());
    UnclearedBuffer<int32_t> shadow(cells);
    BuildShadowMap(mask.data(), map, shadow.data(), blur);
    SmoothShadowMap(shadow.data(), map.width, map.height);

    // |distance x cos| <= |distance|, so both fit an int32.
    const int64_t dx = int64_t(distance * std::cos(direction));
    const int64_t dy = int64_t(distance * std::sin(direction));
    const ShadowShading shading(density);
    // The columns whose map cell lies inside the map, the same on every row; from there on
    // every index fits 32 bits.
    const int64_t shiftX = dx + blur;
    const int32_t first = int32_t(std::clamp<int64_t>(-shiftX, 0, size.width));
    const int32_t end = int32_t(std::clamp<int64_t>(map.width - shiftX, 0, size.width));
    const int32_t count = end - first;
    // A byte of written bits for each four-pixel group of a row's columns.
    const int32_t groupCount = int32_t((int64_t{count} + 3) / 4);
    UnclearedBuffer<uint8_t> groups{std::size_t(groupCount)};
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        const int64_t my = y + dy + blur;
        if (my < 0 || my >= map.height || count == 0) continue;
        const int32_t* const cells =
            shadow.data() + std::size_t(my) * map.width + std::size_t(first + shiftX);
        RowChanges changes(surface, y, first, groups.data());
        Pixel32* const pixels = changes.Row() + first;
        int32_t i = 0;
        for (; count - i >= 4; i += 4)
            changes.Note(i >> 2, shading.ShadeFour(cells + i, pixels + i));
        if (i < count) changes.Note(i >> 2, shading.ShadeFew(cells + i, pixels + i, count - i));
        changes.MarkDirty(groupCount);
    }
    return 0;
}

}  // namespace tamarind
