#include "shadow_map.h"

#include <algorithm>
#include <cstddef>

#include "allocation.h"

namespace tamarind {
namespace {

struct Cell {
    int32_t x;
    int32_t y;
};
using Ring = plugin::WorkingBuffer<Cell>;

std::size_t IndexOf(int32_t x, int32_t y, plugin::SurfaceSize map) {
    return std::size_t(y) * std::size_t(map.width) + std::size_t(x);
}

bool Inside(int32_t x, int32_t y, plugin::SurfaceSize map) {
    return x >= 0 && y >= 0 && x < map.width && y < map.height;
}

// TouchesObject, inlined into the loops over every cell (out of line, i686 passes its six
// words on the stack for each). An inner cell's eight neighbours all lie inside, so its 3 x 3
// block is read without a bounds test per byte; its own byte is 0 there.
bool Touches(int32_t x, int32_t y, plugin::SurfaceSize map, const uint8_t* mask) {
    if (!Inside(x, y, map) || mask[IndexOf(x, y, map)] != 0) return false;
    if (x > 0 && y > 0 && x < map.width - 1 && y < map.height - 1) {
        const std::size_t stride = std::size_t(map.width);
        const uint8_t* const centre = mask + IndexOf(x, y, map);
        for (const uint8_t* line : {centre - stride, centre, centre + stride}) {
            if ((line[-1] | line[0] | line[1]) != 0) return true;
        }
        return false;
    }
    for (int32_t ny = y - 1; ny <= y + 1; ++ny) {
        for (int32_t nx = x - 1; nx <= x + 1; ++nx) {
            if (Inside(nx, ny, map) && mask[IndexOf(nx, ny, map)] != 0) return true;
        }
    }
    return false;
}

// Marks one cell: the shape, or the edge ring (which goes into next) when it touches it.
void MarkCell(const uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow, int32_t edgeStrength,
              Ring& next, int32_t x, int32_t y) {
    const std::size_t cell = IndexOf(x, y, map);
    if (mask[cell] != 0) {
        shadow[cell] = kFullShadow;
    } else if (Touches(x, y, map, mask)) {
        shadow[cell] = edgeStrength;
        next.push_back({x, y});
    }
}

// The inner cells of an inner row: each touches the shape when one of its 3 x 3 block's
// columns does, and the columns' ORs slide along the row (three reads a cell, not nine).
void MarkInnerCells(const uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow,
                    int32_t edgeStrength, Ring& next, int32_t y) {
    const std::size_t stride = std::size_t(map.width);
    const uint8_t* const here = mask + IndexOf(0, y, map);
    const uint8_t* const above = here - stride;
    const uint8_t* const below = here + stride;
    int32_t* const cells = shadow + IndexOf(0, y, map);
    uint8_t left = above[0] | here[0] | below[0];
    uint8_t middle = above[1] | here[1] | below[1];
    for (int32_t x = 1; x < map.width - 1; ++x) {
        const uint8_t right = above[x + 1] | here[x + 1] | below[x + 1];
        if (here[x] != 0) {
            cells[x] = kFullShadow;
        } else if ((left | middle | right) != 0) {
            cells[x] = edgeStrength;
            next.push_back({x, y});
        }
        left = middle;
        middle = right;
    }
}

// The shape and its eight-way edge ring, in scan order; the ring goes into next.
void MarkShapeAndEdge(const uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow,
                      int32_t edgeStrength, Ring& next) {
    for (int32_t y = 0; y < map.height; ++y) {
        if (y == 0 || y == map.height - 1 || map.width < 3) {
            for (int32_t x = 0; x < map.width; ++x) {
                MarkCell(mask, map, shadow, edgeStrength, next, x, y);
            }
            continue;
        }
        MarkCell(mask, map, shadow, edgeStrength, next, 0, y);
        MarkInnerCells(mask, map, shadow, edgeStrength, next, y);
        MarkCell(mask, map, shadow, edgeStrength, next, map.width - 1, y);
    }
}

// One four-way ring grown from current, at the given strength, into next. The cells of current
// join the shape first, so the new ring lies wholly outside it.
void GrowRing(uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow, int32_t strength,
              const Ring& current, Ring& next) {
    for (const Cell& cell : current) mask[IndexOf(cell.x, cell.y, map)] = 1;
    static constexpr Cell kFourWay[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left right up down
    for (const Cell& cell : current) {
        for (const Cell& step : kFourWay) {
            const int32_t x = cell.x + step.x;
            const int32_t y = cell.y + step.y;
            // The cell it steps from is in the shape now, so the step touches the shape
            // wherever it lands inside the map outside the shape.
            if (!Inside(x, y, map) || mask[IndexOf(x, y, map)] != 0) continue;
            int32_t& value = shadow[IndexOf(x, y, map)];
            if (value != 0) continue;
            value = strength;
            next.push_back({x, y});
        }
    }
}

}  // namespace

bool TouchesObject(int32_t x, int32_t y, plugin::SurfaceSize map, const uint8_t* mask) {
    return Touches(x, y, map, mask);
}

int32_t BuildShadowMap(uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow, int32_t blur) {
    if (blur < 2) return -1;
    const int32_t step = 1024 / blur;
    std::fill_n(shadow, std::size_t(map.width) * std::size_t(map.height), 0);
    Ring current;
    Ring next;
    int32_t strength = (blur - 1) * step;
    MarkShapeAndEdge(mask, map, shadow, strength, next);
    // The first grown ring repeats the edge ring's strength; the last of them gets 3 steps.
    for (int32_t ring = 0; ring < blur - 3; ++ring, strength -= step) {
        current.swap(next);
        next.clear();
        GrowRing(mask, map, shadow, strength, current, next);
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
