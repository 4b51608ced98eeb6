#include "shadow_map.h"

#include <algorithm>
#include <cstddef>

#include "allocation.h"

namespace tamarind {
namespace {

// Ring r of the ramp holds the cells r four-way steps out from the edge ring (ring 0): each
// ring grows from the one before into the cells outside the shape not yet reached. So a cell's
// ring is its four-way distance from the edge ring, which two sweeps over the map find without
// a list of cells per ring. A four-way path from outside into the shape crosses the edge ring
// first, so the nearest edge cell is never reached more cheaply across the shape: every cell
// that is shape or touches it may start at distance 0 (the shape's own 0 never beats the edge
// ring, a step nearer), and the sweeps may pass over the shape.
struct Ramp {
    explicit Ramp(int32_t blur)
        : blur(blur), step(1024 / blur), firstWithout(std::max(blur - 2, 1)) {}

    // Distances stop at the first ring without strength.
    int32_t Strength(int32_t ring) const {
        return ring >= firstWithout ? 0 : (blur - std::max(ring, 1)) * step;
    }

    int32_t blur;
    int32_t step;
    int32_t firstWithout;
};

bool Inside(int32_t x, int32_t y, plugin::SurfaceSize map) {
    return x >= 0 && y >= 0 && x < map.width && y < map.height;
}

// Row y's distances from the cells above and to the left, given the row above's. Whether a
// cell is shape or touches it comes from its 3 x 3 block, as column ORs sliding along the row;
// a row or column beyond the map stands in by the row or column itself, which leaves every OR
// as it is.
void SweepDown(const uint8_t* mask, plugin::SurfaceSize map, int32_t y, const int32_t* above,
               int32_t* cells, int32_t firstWithout) {
    const std::size_t stride = std::size_t(map.width);
    const uint8_t* const here = mask + std::size_t(y) * stride;
    const uint8_t* const up = y > 0 ? here - stride : here;
    const uint8_t* const down = y < map.height - 1 ? here + stride : here;
    const auto column = [&](int32_t x) { return uint8_t(up[x] | here[x] | down[x]); };
    const int32_t last = map.width - 1;
    uint8_t left = column(0);
    uint8_t middle = left;
    for (int32_t x = 0; x <= last; ++x) {
        const uint8_t right = x < last ? column(x + 1) : middle;
        cells[x] = (left | middle | right) != 0 ? 0 : std::min(above[x] + 1, firstWithout);
        left = middle;
        middle = right;
    }
    // The step from the left apart, so the loop above carries no value from cell to cell.
    int32_t reach = firstWithout;
    for (int32_t x = 0; x <= last; ++x) {
        reach = std::min(cells[x], reach + 1);
        cells[x] = reach;
    }
}

// Row y's final distances, from the cells below and to the right as well, given the row
// below's (which then become row y's); the row's strengths replace its distances.
void SweepUp(const uint8_t* here, const Ramp& ramp, int32_t width, int32_t* below,
             int32_t* cells) {
    for (int32_t x = 0; x < width; ++x) cells[x] = std::min(cells[x], below[x] + 1);
    int32_t reach = ramp.firstWithout;
    for (int32_t x = width - 1; x >= 0; --x) {
        reach = std::min(cells[x], reach + 1);
        below[x] = reach;
        cells[x] = here[x] != 0 ? kFullShadow : ramp.Strength(reach);
    }
}

}  // namespace

bool TouchesObject(int32_t x, int32_t y, plugin::SurfaceSize map, const uint8_t* mask) {
    const auto shape = [&](int32_t cx, int32_t cy) {
        return mask[std::size_t(cy) * std::size_t(map.width) + std::size_t(cx)] != 0;
    };
    if (!Inside(x, y, map) || shape(x, y)) return false;
    for (int32_t ny = y - 1; ny <= y + 1; ++ny) {
        for (int32_t nx = x - 1; nx <= x + 1; ++nx) {
            if (Inside(nx, ny, map) && shape(nx, ny)) return true;
        }
    }
    return false;
}

int32_t BuildShadowMap(const uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow,
                       int32_t blur) {
    if (blur < 2) return -1;
    if (map.width <= 0 || map.height <= 0) return 0;
    const Ramp ramp(blur);
    const std::size_t stride = std::size_t(map.width);
    // The row beyond the top edge on the way down, the row below on the way up: beyond the
    // map, nothing is nearer than the first ring without strength.
    plugin::WorkingBuffer<int32_t> outside(stride, ramp.firstWithout);
    const int32_t* above = outside.data();
    for (int32_t y = 0; y < map.height; ++y) {
        int32_t* const cells = shadow + std::size_t(y) * stride;
        SweepDown(mask, map, y, above, cells, ramp.firstWithout);
        above = cells;
    }
    for (int32_t y = map.height - 1; y >= 0; --y) {
        const std::size_t row = std::size_t(y) * stride;
        SweepUp(mask + row, ramp, map.width, outside.data(), shadow + row);
    }
    return 0;
}

void SmoothShadowMap(int32_t* shadow, int32_t width, int32_t height) {
    const std::size_t stride = std::size_t(width);
    for (int32_t y = 1; y < height - 1; ++y) {
        int32_t* const row = shadow + std::size_t(y) * stride;
        const int32_t* const above = row - stride;
        const int32_t* const below = row + stride;
        // The 3 x 3 sum as three column sums sliding right: the left column holds the cell
        // just smoothed, the other two the cells still to come. Strengths are never negative,
        // so the unsigned divide is the same and cheaper.
        int32_t left = above[0] + row[0] + below[0];
        int32_t middle = above[1] + row[1] + below[1];
        for (int32_t x = 1; x < width - 1; ++x) {
            const int32_t right = above[x + 1] + row[x + 1] + below[x + 1];
            const int32_t value = int32_t(uint32_t(left + middle + right) / 9);
            left = middle - row[x] + value;
            middle = right;
            row[x] = value;
        }
    }
}

}  // namespace tamarind
