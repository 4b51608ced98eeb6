// The drop shadow's strength map: eight-way contact, the edge ring and the four-way rings with
// their falling value, the in-place smoothing, and the shading of pixels under the map.
#include "shadow_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "shadow_shading.h"

namespace {

using plugin::SurfaceSize;
using tamarind::BuildShadowMap;
using tamarind::SmoothShadowMap;
using tamarind::TouchesObject;

// A square map with one shape cell at its centre.
struct SinglePixelMap {
    explicit SinglePixelMap(int32_t side)
        : size{side, side}, mask(std::size_t(side) * side, 0), shadow(mask.size(), -1) {
        mask[Index(side / 2, side / 2)] = 255;
    }
    std::size_t Index(int32_t x, int32_t y) const { return std::size_t(y) * size.width + x; }
    int32_t At(int32_t x, int32_t y) const { return shadow[Index(x, y)]; }

    SurfaceSize size;
    std::vector<uint8_t> mask;
    std::vector<int32_t> shadow;
};

TEST(ShadowMap, TouchingIsEightWayInsideTheMapAndNeverOnTheShape) {
    const SinglePixelMap map(5);
    EXPECT_TRUE(TouchesObject(1, 1, map.size, map.mask.data()));  // diagonal
    EXPECT_TRUE(TouchesObject(2, 3, map.size, map.mask.data()));
    EXPECT_FALSE(TouchesObject(2, 2, map.size, map.mask.data()));  // the shape itself
    EXPECT_FALSE(TouchesObject(0, 2, map.size, map.mask.data()));
    EXPECT_FALSE(TouchesObject(-1, 2, map.size, map.mask.data()));
    EXPECT_FALSE(TouchesObject(2, 5, map.size, map.mask.data()));
}

TEST(ShadowMap, BlurThreeGivesTheEightNeighboursOneRingAndNothingBeyond) {
    SinglePixelMap map(7);
    EXPECT_EQ(BuildShadowMap(map.mask.data(), map.size, map.shadow.data(), 3), 0);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const int32_t ring = std::max(std::abs(x - 3), std::abs(y - 3));
            const int32_t expected = ring == 0 ? 1023 : ring == 1 ? 682 : 0;
            EXPECT_EQ(map.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(ShadowMap, BlurSixteenRampsDownOneStepPerFourWayRing) {
    SinglePixelMap map(33);
    BuildShadowMap(map.mask.data(), map.size, map.shadow.data(), 16);
    // Along the row: the shape, the edge ring and the first grown ring at 15 steps of 64, then
    // one step less per ring down to 3 steps in the fourteenth, then nothing.
    const std::vector<int32_t> expected = {1023, 960, 960, 896, 832, 768, 704, 640, 576,
                                           512,  448, 384, 320, 256, 192, 0,   0};
    for (int32_t d = 0; d <= 16; ++d) EXPECT_EQ(map.At(16 + d, 16), expected[d]) << d;
    // Rings beyond the edge grow four-way from its square: (16 + 3, 16 + 2) lies three steps
    // out, in the fourth ring (832), where eight-way growth would put it in the third (896).
    EXPECT_EQ(map.At(19, 18), 832);
    // The edge ring is eight-way: the diagonal neighbour belongs to it.
    EXPECT_EQ(map.At(17, 17), 960);
}

// The ramp grown ring by ring: the edge ring from eight-way contact, then each ring four-way
// from the one before into the cells outside the shape that no ring holds yet.
std::vector<int32_t> RingByRing(const std::vector<uint8_t>& mask, SurfaceSize map, int32_t blur) {
    const int32_t step = 1024 / blur;
    std::vector<int32_t> ring(mask.size(), -1);
    std::deque<std::pair<int32_t, int32_t>> reached;
    for (int32_t y = 0; y < map.height; ++y) {
        for (int32_t x = 0; x < map.width; ++x) {
            if (TouchesObject(x, y, map, mask.data())) {
                ring[std::size_t(y) * map.width + x] = 0;
                reached.push_back({x, y});
            }
        }
    }
    for (; !reached.empty(); reached.pop_front()) {
        const auto [x, y] = reached.front();
        const int32_t next = ring[std::size_t(y) * map.width + x] + 1;
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (nx < 0 || ny < 0 || nx >= map.width || ny >= map.height) continue;
            const std::size_t cell = std::size_t(ny) * map.width + nx;
            if (mask[cell] != 0 || ring[cell] >= 0) continue;
            ring[cell] = next;
            reached.push_back({nx, ny});
        }
    }
    std::vector<int32_t> strengths(mask.size());
    for (std::size_t cell = 0; cell < mask.size(); ++cell) {
        const int32_t r = ring[cell];
        strengths[cell] = mask[cell] != 0          ? 1023
                          : r == 0                 ? (blur - 1) * step
                          : r > 0 && r <= blur - 3 ? (blur - r) * step
                                                   : 0;
    }
    return strengths;
}

TEST(ShadowMap, ScatteredShapesGetTheRingsGrownOneByOne) {
    // Shapes of every density, on maps down to one cell across; blurs from the smallest up
    // to one whose rings reach past the map.
    std::mt19937 random(3);
    for (const SurfaceSize size : {SurfaceSize{1, 1}, {1, 9}, {9, 1}, {2, 3}, {31, 17}, {40, 40}}) {
        for (const uint32_t sparseness : {2u, 9u, 60u, 400u}) {
            std::vector<uint8_t> mask(std::size_t(size.width) * size.height);
            for (uint8_t& cell : mask) cell = random() % sparseness == 0 ? uint8_t(random()) : 0;
            for (const int32_t blur : {2, 3, 4, 7, 16, 100}) {
                std::vector<int32_t> shadow(mask.size(), -1);
                BuildShadowMap(mask.data(), size, shadow.data(), blur);
                EXPECT_EQ(shadow, RingByRing(mask, size, blur))
                    << size.width << "x" << size.height << " 1/" << sparseness << " " << blur;
            }
        }
    }
}

TEST(ShadowMap, BlurBelowTwoBuildsNothing) {
    for (const int32_t blur : {1, 0, -4}) {
        SinglePixelMap map(5);
        EXPECT_EQ(BuildShadowMap(map.mask.data(), map.size, map.shadow.data(), blur), -1);
        EXPECT_EQ(map.shadow, std::vector<int32_t>(25, -1));
    }
}

TEST(ShadowMap, SmoothingRunsInPlaceAndKeepsTheBorder) {
    // 4 x 3: (1, 1) becomes 90 / 9 = 10, then (2, 1) sees that new 10: 10 / 9 = 1.
    std::vector<int32_t> map = {90, 0, 0, 0,  //
                                0,  0, 0, 0,  //
                                0,  0, 0, 5};
    SmoothShadowMap(map.data(), 4, 3);
    EXPECT_EQ(map, (std::vector<int32_t>{90, 0, 0, 0, 0, 10, 1, 0, 0, 0, 0, 5}));
}

TEST(ShadowMap, SmoothingFollowsTheInPlaceMeanOnAnyMap) {
    std::mt19937 random(5);
    for (const SurfaceSize size : {SurfaceSize{3, 3}, {4, 3}, {5, 4}, {6, 7}, {37, 9}, {64, 5}}) {
        std::vector<int32_t> map(std::size_t(size.width) * size.height);
        for (int32_t& cell : map) cell = random() % 3 == 0 ? 0 : int32_t(random() % 1024);
        std::vector<int32_t> expected = map;
        for (int32_t y = 1; y < size.height - 1; ++y) {
            for (int32_t x = 1; x < size.width - 1; ++x) {
                int32_t sum = 0;
                for (int32_t ny = y - 1; ny <= y + 1; ++ny) {
                    for (int32_t nx = x - 1; nx <= x + 1; ++nx)
                        sum += expected[ny * size.width + nx];
                }
                expected[y * size.width + x] = sum / 9;
            }
        }
        SmoothShadowMap(map.data(), size.width, size.height);
        EXPECT_EQ(map, expected) << size.width << "x" << size.height;
    }
}

TEST(ShadowMap, SmoothingNeedsThreeRowsAndColumns) {
    std::vector<int32_t> map = {9, 9, 9, 9, 9, 9};
    SmoothShadowMap(map.data(), 2, 3);
    SmoothShadowMap(map.data(), 3, 2);
    EXPECT_EQ(map, std::vector<int32_t>(6, 9));
}

// The pixel under strength v, one pixel at a time; true when it is written.
bool ShadeOne(int32_t v, uint8_t density, uint32_t& pixel) {
    if (v == 0) return false;
    const int32_t light = 255 - v * (255 - density) / 1024;
    const int32_t alpha = int32_t(pixel >> 24);
    if (alpha >= light) return false;
    if (alpha == 0) {
        pixel = uint32_t(255 - light) << 24;
    } else {
        uint32_t shaded = pixel & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            shaded |= (((pixel >> shift) & 0xFF) * uint32_t(light) / 255) << shift;
        }
        pixel = shaded;
    }
    return true;
}

TEST(ShadowShading, FourAtATimeAndTheFewAtARowsEndShadeAsOneByOne) {
    std::mt19937 random(9);
    for (const uint8_t density : {0, 1, 100, 200, 254, 255}) {
        for (int trial = 0; trial < 200; ++trial) {
            int32_t strengths[4];
            uint32_t pixels[4];
            for (int i = 0; i < 4; ++i) {
                const uint32_t pick = random();
                strengths[i] = pick % 5 == 0 ? 0 : pick % 5 == 1 ? 1023 : int32_t(random() % 1024);
                const uint32_t alpha = pick % 3 == 0 ? 0 : pick % 3 == 1 ? 255 : random() % 256;
                pixels[i] = alpha << 24 | (random() & 0xFFFFFF);
            }
            const int32_t count = trial % 5;  // 4: a whole group
            uint32_t expected[4];
            std::copy(pixels, pixels + 4, expected);
            int expectedWritten = 0;
            for (int i = 0; i < count; ++i) {
                if (ShadeOne(strengths[i], density, expected[i])) expectedWritten |= 1 << i;
            }
            const tamarind::ShadowShading shading(density);
            const int written = count == 4 ? shading.ShadeFour(strengths, pixels)
                                           : shading.ShadeFew(strengths, pixels, count);
            EXPECT_EQ(written, expectedWritten) << int(density) << " " << trial;
            for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[i], expected[i]) << i;
        }
    }
}

}  // namespace
