// Drop shadow: a soft black shadow of the shape (every pixel whose alpha is not 0) cast onto the
// transparent and translucent pixels, displaced by (-dx, -dy). The strength map carries a margin
// of blur cells on every side, so the ramp can spread past the image's edges. In place, one
// progress report per row; a cancel keeps the rows already shaded.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "allocation.h"
#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "row_changes.h"
#include "row_percent.h"
#include "shadow_map.h"

namespace tamarind {
namespace {

using plugin::ChannelOf;
using plugin::MakePixel;
using plugin::Pixel32;

// T[v]: how much light a pixel under strength v lets through; density 255 lets all of it.
using LightTable = std::array<uint8_t, kFullShadow + 1>;

LightTable MakeLightTable(uint8_t density) {
    LightTable light{};
    for (int32_t v = 1; v <= kFullShadow; ++v) light[v] = uint8_t(255 - v * (255 - density) / 1024);
    return light;
}

// The pixel under a shadow whose light level is light: transparent pixels turn black with the
// shadow's alpha, translucent ones darken, and pixels at least as opaque as the light keep.
bool Shade(Pixel32& pixel, int32_t light) {
    const int32_t alpha = ChannelOf(pixel, plugin::kAlpha);
    if (alpha == 0) {
        pixel = MakePixel(0, 0, 0, 255 - light);
    } else if (alpha >= light) {
        return false;
    } else {
        pixel = MakePixel(ChannelOf(pixel, plugin::kBlue) * light / 255,
                          ChannelOf(pixel, plugin::kGreen) * light / 255,
                          ChannelOf(pixel, plugin::kRed) * light / 255, alpha);
    }
    return true;
}

// Working cells that are all written before any is read, so they are not cleared first:
// clearing a map of several megabytes is a sizeable share of the run.
template <typename T>
class UnclearedCells {
  public:
    explicit UnclearedCells(std::size_t count)
        : bytes_(plugin::ArrayBytes<T>(count)),
          cells_(static_cast<T*>(plugin::TakeWorkingBlock(bytes_))) {}
    ~UnclearedCells() { plugin::ReturnWorkingBlock(cells_, bytes_); }
    UnclearedCells(const UnclearedCells&) = delete;
    UnclearedCells& operator=(const UnclearedCells&) = delete;

    T* data() { return cells_; }

  private:
    std::size_t bytes_;
    T* cells_;
};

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
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    // Below 2 the ramp is not built: no cell has a strength, so no pixel can change.
    if (blur < 2 || size.width == 0 || size.height == 0) return 0;
    const int64_t mapWidth = int64_t{size.width} + 2 * int64_t{blur};
    const int64_t mapHeight = int64_t{size.height} + 2 * int64_t{blur};
    if (mapWidth > INT32_MAX || mapHeight > INT32_MAX) return 0;
    const plugin::SurfaceSize map{int32_t(mapWidth), int32_t(mapHeight)};
    const std::size_t cells = MapCells(map);
    if (cells == 0) return 0;

    const PixelReader image(surface);
    UnclearedCells<uint8_t> mask(cells);
    FillMask(image, size, map, blur, mask.data());
    UnclearedCells<int32_t> shadow(cells);
    BuildShadowMap(mask.data(), map, shadow.data(), blur);
    SmoothShadowMap(shadow.data(), map.width, map.height);

    // |distance x cos| <= |distance|, so both fit an int32.
    const int64_t dx = int64_t(distance * std::cos(direction));
    const int64_t dy = int64_t(distance * std::sin(direction));
    const LightTable light = MakeLightTable(density);
    // The columns whose map cell lies inside the map, the same on every row; from there on
    // every index fits 32 bits.
    const int64_t shiftX = dx + blur;
    const int32_t first = int32_t(std::clamp<int64_t>(-shiftX, 0, size.width));
    const int32_t end = int32_t(std::clamp<int64_t>(map.width - shiftX, 0, size.width));
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, RowPercent(y, size.height)) != 0) return -1;
        const int64_t my = y + dy + blur;
        if (my < 0 || my >= map.height || first >= end) continue;
        const int32_t* const cells =
            shadow.data() + std::size_t(my) * map.width + std::size_t(first + shiftX);
        const Pixel32* const pixels = image.Row(y);
        RowChanges changes(surface, y);
        for (int32_t x = first; x < end; ++x) {
            const int32_t strength = cells[x - first];
            if (strength == 0) continue;
            Pixel32 pixel = pixels[x];
            if (Shade(pixel, light[strength])) changes.Set(x, pixel);
        }
        changes.MarkDirty();
    }
    return 0;
}

}  // namespace tamarind
