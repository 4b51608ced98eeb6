#include "shadow_map.h"

#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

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

__m128i LoadBytes(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}
__m128i LoadCells(const int32_t* cells) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
}
void StoreCells(int32_t* cells, __m128i values) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), values);
}
__m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}
__m128i Min(__m128i a, __m128i b) {
    return Select(_mm_cmpgt_epi32(a, b), b, a);
}
// Lanes 0..3 of bytes (all ones or all zero each) as four 32-bit lanes.
__m128i WidenedLow(__m128i bytes) {
    const __m128i words = _mm_unpacklo_epi8(bytes, bytes);
    return _mm_unpacklo_epi16(words, words);
}

// The mask rows around row y of the map. A row or column beyond the map stands in by the row
// or column itself, which leaves every OR over a 3 x 3 block as it is.
struct MaskRows {
    MaskRows(const uint8_t* mask, plugin::SurfaceSize map, int32_t y)
        : here(mask + std::size_t(y) * std::size_t(map.width)),
          up(y > 0 ? here - map.width : here),
          down(y < map.height - 1 ? here + map.width : here),
          last(map.width - 1) {}

    // True when cell x is shape or touches it.
    bool NearShape(int32_t x) const {
        const int32_t left = std::max(x - 1, 0);
        const int32_t right = std::min(x + 1, last);
        return (Column(left) | Column(x) | Column(right)) != 0;
    }
    // The same for cells x .. x + 15, 0 < x and x + 16 <= last: all ones where not.
    __m128i FarFromShape(int32_t x) const {
        __m128i any = _mm_setzero_si128();
        for (const uint8_t* line : {up, here, down}) {
            any = _mm_or_si128(any, _mm_or_si128(LoadBytes(line + x - 1), LoadBytes(line + x)));
            any = _mm_or_si128(any, LoadBytes(line + x + 1));
        }
        return _mm_cmpeq_epi8(any, _mm_setzero_si128());
    }

    uint8_t Column(int32_t x) const { return up[x] | here[x] | down[x]; }

    const uint8_t* here;
    const uint8_t* up;
    const uint8_t* down;
    int32_t last;
};

// The steps along a row, four cells at a time: a cell's distance becomes the least of its own
// and, for each cell k before it in the sweep's direction, k's distance plus the steps from k,
// the cell before the group standing for all before that. Past the row's end nothing is
// nearer than the first ring without strength.
constexpr int32_t kNothingNearer = INT32_MAX / 2;  // above every distance and its steps

void StepRightward(int32_t* cells, int32_t width, int32_t firstWithout) {
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i missingOne = _mm_setr_epi32(kNothingNearer, 0, 0, 0);
    const __m128i missingTwo = _mm_setr_epi32(kNothingNearer, kNothingNearer, 0, 0);
    __m128i before = _mm_set1_epi32(firstWithout);
    int32_t x = 0;
    for (; width - x >= 4; x += 4) {
        // distance - lane, at its least over the lanes so far, + lane.
        __m128i least = _mm_sub_epi32(LoadCells(cells + x), lane);
        least = Min(least, _mm_or_si128(_mm_slli_si128(least, 4), missingOne));
        least = Min(least, _mm_or_si128(_mm_slli_si128(least, 8), missingTwo));
        const __m128i reach = Min(_mm_add_epi32(least, lane),
                                  _mm_add_epi32(before, _mm_add_epi32(lane, _mm_set1_epi32(1))));
        StoreCells(cells + x, reach);
        before = _mm_shuffle_epi32(reach, _MM_SHUFFLE(3, 3, 3, 3));
    }
    for (int32_t reach = _mm_cvtsi128_si32(before); x < width; ++x) {
        reach = std::min(cells[x], reach + 1);
        cells[x] = reach;
    }
}

void StepLeftward(int32_t* cells, int32_t width, int32_t firstWithout) {
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i missingOne = _mm_setr_epi32(0, 0, 0, kNothingNearer);
    const __m128i missingTwo = _mm_setr_epi32(0, 0, kNothingNearer, kNothingNearer);
    const __m128i stepsFromBefore = _mm_setr_epi32(4, 3, 2, 1);
    __m128i before = _mm_set1_epi32(firstWithout);
    int32_t x = width;
    for (; x >= 4; x -= 4) {
        // distance + lane, at its least over the lanes so far (from the right), - lane.
        __m128i least = _mm_add_epi32(LoadCells(cells + x - 4), lane);
        least = Min(least, _mm_or_si128(_mm_srli_si128(least, 4), missingOne));
        least = Min(least, _mm_or_si128(_mm_srli_si128(least, 8), missingTwo));
        const __m128i reach =
            Min(_mm_sub_epi32(least, lane), _mm_add_epi32(before, stepsFromBefore));
        StoreCells(cells + x - 4, reach);
        before = _mm_shuffle_epi32(reach, _MM_SHUFFLE(0, 0, 0, 0));
    }
    for (int32_t reach = _mm_cvtsi128_si32(before); x > 0; --x) {
        reach = std::min(cells[x - 1], reach + 1);
        cells[x - 1] = reach;
    }
}

// Row y's distances from the cells above and to the left, given the row above's.
void SweepDown(const MaskRows& mask, const int32_t* above, int32_t* cells, int32_t firstWithout) {
    const auto fromAbove = [&](int32_t x) {
        cells[x] = mask.NearShape(x) ? 0 : std::min(above[x] + 1, firstWithout);
    };
    // Sixteen cells at a time between the first and the last column.
    const __m128i one = _mm_set1_epi32(1);
    const __m128i limit = _mm_set1_epi32(firstWithout);
    fromAbove(0);
    int32_t x = 1;
    for (; x + 16 <= mask.last; x += 16) {
        __m128i far = mask.FarFromShape(x);
        for (int32_t group = x; group < x + 16; group += 4) {
            const __m128i reach = Min(_mm_add_epi32(LoadCells(above + group), one), limit);
            StoreCells(cells + group, _mm_and_si128(WidenedLow(far), reach));
            far = _mm_srli_si128(far, 4);
        }
    }
    for (; x <= mask.last; ++x) fromAbove(x);
    // Then the step from the left, apart, so the loop above carries no value from cell to cell.
    StepRightward(cells, mask.last + 1, firstWithout);
}

// Row y's final distances, from the cells below and to the right as well, given the row
// below's (which then become row y's); then the row's strengths replace its distances.
void SweepUp(const uint8_t* shape, const Ramp& ramp, int32_t width, int32_t* below,
             int32_t* cells) {
    for (int32_t x = 0; x < width; ++x) cells[x] = std::min(cells[x], below[x] + 1);
    StepLeftward(cells, width, ramp.firstWithout);
    std::memcpy(below, cells, std::size_t(width) * sizeof(int32_t));
    // Four cells at a time. Below the first ring without strength a ring is under 1024 / step
    // (or the step is 0), so ring x step fits the 16-bit multiply.
    const __m128i one = _mm_set1_epi32(1);
    const __m128i limit = _mm_set1_epi32(ramp.firstWithout);
    const __m128i step = _mm_set1_epi32(ramp.step);
    const __m128i top = _mm_set1_epi32(ramp.blur * ramp.step);
    const __m128i full = _mm_set1_epi32(kFullShadow);
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i ring = LoadCells(cells + x);
        const __m128i counted = Select(_mm_cmpgt_epi32(ring, one), ring, one);
        const __m128i strength = _mm_and_si128(_mm_sub_epi32(top, _mm_madd_epi16(counted, step)),
                                               _mm_cmpgt_epi32(limit, ring));
        int32_t four;
        std::memcpy(&four, shape + x, sizeof four);
        const __m128i outside =
            WidenedLow(_mm_cmpeq_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128()));
        StoreCells(cells + x, Select(outside, strength, full));
    }
    for (; x < width; ++x) cells[x] = shape[x] != 0 ? kFullShadow : ramp.Strength(cells[x]);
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
        SweepDown(MaskRows(mask, map, y), above, cells, ramp.firstWithout);
        above = cells;
    }
    for (int32_t y = map.height - 1; y >= 0; --y) {
        const std::size_t row = std::size_t(y) * stride;
        SweepUp(mask + row, ramp, map.width, outside.data(), shadow + row);
    }
    return 0;
}

namespace {

// rest[x] for x = 1 .. width - 2: the eight cells of the 3 x 3 block around x in all but the
// left one of its middle row. Four at a time with plain vector adds, which GCC does not
// find for itself on i686 (where the scalar sums were a sixth of the run).
void SumsButLeft(const int32_t* above, const int32_t* row, const int32_t* below, int32_t width,
                 uint32_t* rest) {
    int32_t x = 1;
    for (; width - 1 - x >= 4; x += 4) {
        const __m128i left = _mm_add_epi32(LoadCells(above + x - 1), LoadCells(below + x - 1));
        const __m128i middle = _mm_add_epi32(
            _mm_add_epi32(LoadCells(above + x), LoadCells(row + x)), LoadCells(below + x));
        const __m128i right =
            _mm_add_epi32(_mm_add_epi32(LoadCells(above + x + 1), LoadCells(row + x + 1)),
                          LoadCells(below + x + 1));
        const __m128i sums = _mm_add_epi32(_mm_add_epi32(left, middle), right);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rest + x), sums);
    }
    for (; x < width - 1; ++x) {
        rest[x] = uint32_t(above[x - 1] + below[x - 1] + above[x] + row[x] + below[x] +
                           above[x + 1] + row[x + 1] + below[x + 1]);
    }
}

}  // namespace

void SmoothShadowMap(int32_t* shadow, int32_t width, int32_t height) {
    if (width < 3 || height < 3) return;
    const std::size_t stride = std::size_t(width);
    // rest[x]: cell x's 3 x 3 sum but for the cell to its left, which is the one just smoothed.
    plugin::WorkingBuffer<uint32_t> rest(stride);
    for (int32_t y = 1; y < height - 1; ++y) {
        int32_t* const row = shadow + std::size_t(y) * stride;
        const int32_t* const above = row - stride;
        const int32_t* const below = row + stride;
        SumsButLeft(above, row, below, width, rest.data());
        // Each cell waits on the one to its left. Four at a time: floor((a + floor(b / 9)) / 9)
        // is floor((9a + b) / 81), so each cell of a group follows from the cell before the
        // group as directly as the first does, and only the group's last one is waited on.
        // Strengths are never negative and the sums stay below 2^23, so the unsigned divides
        // are the same and cheaper.
        uint32_t left = uint32_t(row[0]);
        int32_t x = 1;
        for (; width - 1 - x >= 4; x += 4) {
            const uint32_t first = rest[x] + left;
            const uint32_t second = 9 * rest[x + 1] + first;
            const uint32_t third = 81 * rest[x + 2] + second;
            left = (729 * rest[x + 3] + third) / 6561;
            row[x] = int32_t(first / 9);
            row[x + 1] = int32_t(second / 81);
            row[x + 2] = int32_t(third / 729);
            row[x + 3] = int32_t(left);
        }
        for (; x < width - 1; ++x) {
            left = (rest[x] + left) / 9;
            row[x] = int32_t(left);
        }
    }
}

}  // namespace tamarind
