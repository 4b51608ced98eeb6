// Drop shadow through the plug-in: images it cannot change, the worked shadow of one pixel, the
// density's two ends, the direction and distance conversions, a cancel, and parameters beyond
// their descriptors.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "allocation.h"
#include "filter_index.h"
#include "floating_point_state.h"
#include "pixel.h"
#include "run_filter.h"

namespace {

using plugin_test::HostImage;
using shadow_test::Alphas;
using shadow_test::RunFilter;
using shadow_test::SetAlphas;
using Grid = std::vector<std::vector<int>>;

constexpr int32_t kShadow = tamarind::kDropShadow;

// A transparent image (colour 0x102030) with one opaque white pixel at (x, y).
void OnePixel(HostImage& host, int32_t x, int32_t y) {
    const int32_t width = host.Lent().header.width, height = host.Lent().header.height;
    SetAlphas(host, Grid(height, std::vector<int>(width, 0)));
    host.At(x, y) = 0xFFFFFFFF;
}

TEST(DropShadow, OpaqueAndTransparentImagesDoNotChange) {
    for (const uint32_t fill : {0xFF336699u, 0x00336699u}) {
        for (const std::vector<int32_t>& values :
             {std::vector<int32_t>{135, 12, 200, 16}, {0, 0, 0, 3}, {359, 255, 0, 255}}) {
            HostImage host(20, 12, fill);
            RunFilter(kShadow, host, {values[0], values[1], values[2], values[3]});
            EXPECT_TRUE(host.UnchangedButModified()) << std::hex << fill;
        }
    }
}

TEST(DropShadow, DistanceZeroShadesTheRampAroundOnePixelAsWorkedOut) {
    // Blur 3, density 0: the map holds 1023 at the pixel and 682 around it, then the in-place
    // mean (rows above and the cell to the left already smoothed) skews it toward the bottom
    // right. Each transparent pixel turns black with alpha v x 255 / 1024.
    HostImage host(3, 3);
    OnePixel(host, 1, 1);
    RunFilter(kShadow, host, {0, 0, 0, 3});
    EXPECT_EQ(Alphas(host), (Grid{{103, 131, 94}, {121, 255, 102}, {78, 88, 62}}));
    EXPECT_EQ(host.At(0, 0), 103u << 24);
    EXPECT_EQ(host.At(1, 1), 0xFFFFFFFFu);
}

TEST(DropShadow, DensityFullCastsNoShadowButClearsTransparentColours) {
    HostImage host(3, 3);
    OnePixel(host, 1, 1);
    host.At(2, 2) = 0x40AABBCC;  // translucent: keeps its colour
    RunFilter(kShadow, host, {0, 0, 255, 3});
    EXPECT_EQ(Alphas(host), (Grid{{0, 0, 0}, {0, 255, 0}, {0, 0, 0x40}}));
    EXPECT_EQ(host.At(0, 0), 0u);
    EXPECT_EQ(host.At(2, 2), 0x40AABBCCu);
}

TEST(DropShadow, TranslucentPixelsDarkenAndThoseAsOpaqueAsTheLightKeep) {
    // A translucent pixel is shape too: the same worked map puts v = 618 under it, a light of
    // 255 - 618 x 255 / 1024 = 102.
    for (const int alpha : {100, 101, 102, 200}) {
        HostImage host(3, 3);
        OnePixel(host, 1, 1);
        host.At(1, 1) = plugin::MakePixel(0x32, 0x64, 0xC8, alpha);
        RunFilter(kShadow, host, {0, 0, 0, 3});
        const uint32_t darkened =
            plugin::MakePixel(0x32 * 102 / 255, 0x64 * 102 / 255, 0xC8 * 102 / 255, alpha);
        EXPECT_EQ(host.At(1, 1),
                  alpha < 102 ? darkened : plugin::MakePixel(0x32, 0x64, 0xC8, alpha))
            << alpha;
        EXPECT_EQ(host.At(0, 0), 103u << 24);
    }
}

// The shadow of one pixel at distance 0, and the same image shaded from a distance: each pixel
// away from the shape shows the strength found (dx, dy) away from it.
void ExpectShiftedRamp(int32_t angle, int32_t dx, int32_t dy) {
    constexpr int32_t kSide = 30, kShape = 14;
    HostImage cast(kSide, kSide), under(kSide, kSide);
    OnePixel(cast, kShape, kShape);
    OnePixel(under, kShape, kShape);
    RunFilter(kShadow, cast, {angle, 12, 0, 3});
    RunFilter(kShadow, under, {0, 0, 0, 3});
    const Grid shaded = Alphas(cast), ramp = Alphas(under);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            const int32_t fromX = x + dx, fromY = y + dy;
            const bool onShape = x == kShape && y == kShape;
            const bool readsShape = fromX == kShape && fromY == kShape;
            const bool inside = fromX >= 0 && fromY >= 0 && fromX < kSide && fromY < kSide;
            if (onShape) {
                EXPECT_EQ(shaded[y][x], 255);
            } else if (readsShape) {
                EXPECT_GT(shaded[y][x], ramp[kShape][kShape + 1]);  // the darkest cell
            } else {
                EXPECT_EQ(shaded[y][x], inside ? ramp[fromY][fromX] : 0) << x << "," << y;
            }
        }
    }
}

TEST(DropShadow, AngleZeroCastsElevenPixelsTowardLowerX) {
    // 359 degrees: dx = trunc(12 cos) = 11, dy = trunc(12 sin) = 0.
    ExpectShiftedRamp(0, 11, 0);
}

TEST(DropShadow, TheDefaultAngleCastsEightRightAndEightDown) {
    // 135 becomes 224 degrees: dx = dy = -8.
    ExpectShiftedRamp(135, -8, -8);
}

TEST(DropShadow, CancelKeepsTheShadedRowsAbove) {
    HostImage host(3, 3);
    OnePixel(host, 1, 1);
    plugin_test::callbackLog.cancelAtCall = 1;
    RunFilter(kShadow, host, {0, 0, 0, 3});
    plugin_test::callbackLog.cancelAtCall = -1;
    EXPECT_EQ(Alphas(host), (Grid{{103, 131, 94}, {0, 255, 0}, {0, 0, 0}}));
    EXPECT_EQ(host.Record()->dirtyBottom, 0);
    EXPECT_EQ(plugin_test::ReportedPercents(), (std::vector<int32_t>{0, 33}));
}

TEST(DropShadow, ParametersBeyondTheirDescriptorsChangeNothingOrStayInside) {
    // A blur below 2 builds no ramp; huge blurs and distances must neither overflow the map's
    // size nor index outside it.
    struct Case {
        int32_t angle, distance, blur;
        bool unchanged;
    };
    constexpr Case kCases[] = {
        {0, 0, 1, true},        {0, 0, 0, true},         {0, 0, -7, true},
        {0, 0, INT_MAX, true},  {0, INT_MAX, 3, true},   {90, INT_MIN, 3, true},
        {-100000, 5, 3, false}, {INT_MAX, -3, 3, false},
    };
    for (const Case& c : kCases) {
        HostImage host(4, 4);
        OnePixel(host, 1, 1);
        const std::vector<uint32_t> before = host.Pixels();
        RunFilter(kShadow, host, {c.angle, c.distance, 0, c.blur});
        if (c.unchanged) {
            EXPECT_EQ(host.Pixels(), before) << c.distance << " " << c.blur;
        }
        EXPECT_EQ(host.At(1, 1), 0xFFFFFFFFu);
    }
}

// The dirty rectangle is found per row from the first and the last pixel written, which may
// lie in any group of four, the row's last few included, with groups that wrote nothing (the
// shape's own) between them.
TEST(DropShadow, TheDirtyRectangleSpansTheChangedPixelsExactly) {
    for (const std::vector<int32_t>& shapeColumns :
         {std::vector<int32_t>{7, 35}, {7, 21}, {1, 17}, {13}, {12, 13, 14, 15, 16, 17, 18, 19}}) {
        HostImage host(38, 3);
        SetAlphas(host, Grid(3, std::vector<int>(38, 0)));
        for (const int32_t x : shapeColumns) host.At(x, 1) = 0xFFFFFFFF;
        const std::vector<uint32_t> before = host.Pixels();
        RunFilter(kShadow, host, {0, 0, 0, 3});
        const std::vector<uint32_t> after = host.Pixels();
        int32_t left = 38, top = 3, right = -1, bottom = -1;
        for (int32_t i = 0; i < int32_t(after.size()); ++i) {
            if (after[i] == before[i]) continue;
            left = std::min(left, i % 38), right = std::max(right, i % 38);
            top = std::min(top, i / 38), bottom = std::max(bottom, i / 38);
        }
        const SurfaceRecord& record = *host.Record();
        EXPECT_EQ((std::vector<int32_t>{record.dirtyLeft, record.dirtyTop, record.dirtyRight,
                                        record.dirtyBottom}),
                  (std::vector<int32_t>{left, top, right, bottom}))
            << shapeColumns.front();
    }
}

// A host built by another compiler may call with 53-bit x87 precision: the direction's sine and
// cosine, and so the shadow's place, must not follow it.
TEST(DropShadow, TheHostsFloatingPointPrecisionDoesNotMoveTheShadow) {
    const uint16_t own = plugin::X87ControlWord();
    for (int32_t angle = 0; angle < 360; angle += 15) {
        std::vector<uint32_t> results[2];
        for (const uint16_t word : {uint16_t(0x037F), uint16_t(0x027F)}) {
            HostImage host(40, 40);
            OnePixel(host, 20, 20);
            plugin::SetX87ControlWord(word);
            RunFilter(kShadow, host, {angle, 17, 0, 4});
            plugin::SetX87ControlWord(own);
            results[word == 0x027F] = host.Pixels();
        }
        EXPECT_EQ(results[0], results[1]) << angle;
    }
}

TEST(ShadowFilters, WithoutMemoryTheImageIsLeftAsLent) {
    for (const int32_t filter :
         {tamarind::kDropShadow, tamarind::kShrinkAlphaBoundary, tamarind::kExpandAlphaBoundary}) {
        HostImage host(5, 5);
        OnePixel(host, 2, 2);
        plugin::SetAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
        RunFilter(filter, host, {0, 3, 0, 3});
        plugin::SetAllocatorForTesting(nullptr);
        EXPECT_TRUE(host.UnchangedButModified()) << filter;
    }
}

}  // namespace
