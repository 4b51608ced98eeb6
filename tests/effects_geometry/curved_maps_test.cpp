// Cylinder and sphere mapping: source columns of the cylinder for odd and even widths, rows
// bottom-up; the sphere's chords, disc and interpolation on the 9 x 9 and 12 x 6 images; sizes
// that would divide zero by zero; progress and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arc_cosine_estimate.h"
#include "filter_index.h"
#include "geometry_test_support.h"
#include "half_chords.h"
#include "sine_estimate.h"

namespace {

using namespace geometry_test;

constexpr int32_t kCylinder = tamarind::kCylinderMap;
constexpr double kPi = 3.1415926535;
constexpr int32_t kSphere = tamarind::kSphereMap;

// Every pixel names its column in blue and row in green, with an alpha of its own.
Pixel32 Labelled(int32_t x, int32_t y) {
    return MakePixel(x, y, 7, 200 - x);
}

// The source column of each destination column, read back from a one-row image whose colour
// bytes name the column; -1 where the pixel was never written (beyond the dirty rectangle).
std::vector<int32_t> CylinderSourceColumns(int32_t width) {
    HostImage image(width, 1);
    Fill(image, [](int32_t x, int32_t) { return 0xFF000000u | Pixel32(x); });
    RunFilter(kCylinder, image);
    std::vector<int32_t> columns;
    for (int32_t x = 0; x < width; ++x) {
        const bool written = x <= image.Record()->dirtyRight;
        columns.push_back(written ? int32_t(image.At(x, 0) & plugin::kColourMask) : -1);
    }
    return columns;
}

TEST(CylinderMap, SourceColumnsForWidthsEightAndNine) {
    EXPECT_EQ(CylinderSourceColumns(8), (std::vector<int32_t>{0, 1, 2, 3, 3, 4, 5, 6}));
    // x = 8 maps to 9, beyond the row: the last pixel keeps its value.
    EXPECT_EQ(CylinderSourceColumns(9), (std::vector<int32_t>{0, 2, 2, 3, 4, 5, 5, 6, -1}));
}

// Every column as the runtime's arc cosine gives it, at widths odd and even, small and large
// (where most columns are near a boundary of their truncation); each row takes its sources
// from itself in place, so a source read after it was overwritten shows here too.
TEST(CylinderMap, SourceColumnsFollowTheRuntimesArcCosine) {
    for (const int32_t width : {2, 3, 5, 7, 64, 101, 1000, 1023, 1024, 4097}) {
        const int32_t centre = width / 2;
        std::vector<int32_t> expected;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t k =
                int32_t((kPi - std::acos(double(x - centre) / centre)) * (width * (1 / kPi)));
            expected.push_back(k < width ? k : -1);
        }
        EXPECT_EQ(CylinderSourceColumns(width), expected) << width;
    }
}

// pi to ten decimals is a little less than the arc cosine's pi: the middle column of an even
// width takes the column before the middle; the first column always takes column 0.
TEST(CylinderMap, TheMiddleOfAnEvenWidthTakesTheColumnBeforeIt) {
    for (const int32_t width : {2, 4, 10, 16, 100, 256}) {
        const std::vector<int32_t> columns = CylinderSourceColumns(width);
        EXPECT_EQ(columns[width / 2], width / 2 - 1) << width;
        EXPECT_EQ(columns[0], 0) << width;
    }
}

// The scale W (1/pi) is rounded before it multiplies pi: at W = 25871 (and 102963, 104005 ...)
// the product for the argument +1 falls just below W, so the last column takes itself and is
// written, where at W = 9 it is left alone.
TEST(CylinderMap, AtSomeOddWidthsTheLastColumnMapsOntoItself) {
    const std::vector<int32_t> columns = CylinderSourceColumns(25871);
    EXPECT_EQ(columns.back(), 25870);
    EXPECT_EQ(columns[0], 0);
}

// Whole pixels move within their row, alpha with their colour; the last column of an odd width
// is never written, so the dirty rectangle stops before it.
TEST(CylinderMap, MovesWholePixelsWithinTheirRows) {
    HostImage image(9, 3);
    Fill(image, Labelled);
    const std::vector<int32_t> columns = {0, 2, 2, 3, 4, 5, 5, 6};
    RunFilter(kCylinder, image);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(image.At(x, y), Labelled(columns[x], y));
        EXPECT_EQ(image.At(8, y), Labelled(8, y));
    }
    EXPECT_EQ(image.Record()->dirtyLeft, 0);
    EXPECT_EQ(image.Record()->dirtyRight, 7);
    EXPECT_EQ(image.Record()->dirtyTop, 0);
    EXPECT_EQ(image.Record()->dirtyBottom, 2);
}

TEST(CylinderMap, RowsGoBottomUpAndACancelKeepsTheRowsBelow) {
    HostImage image(4, 4);
    Fill(image, Labelled);
    EXPECT_EQ(RunReporting(kCylinder, image, {}, 2), (std::vector<int32_t>{0, 25, 50}));
    // Width 4 takes columns 0, 1, 1, 2: rows 3 and 2 are done, 1 and 0 untouched.
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(image.At(3, y), y >= 2 ? Labelled(2, y) : Labelled(3, y)) << y;
    }
    EXPECT_EQ(image.Record()->dirtyTop, 2);
    EXPECT_EQ(RunReporting(kCylinder, image, {}), (std::vector<int32_t>{0, 25, 50, 75}));
}

// One pixel wide, the centre column is 0 and every column would divide zero by zero.
TEST(CylinderMap, AnImageOnePixelWideIsLeftUnchanged) {
    HostImage image(1, 5);
    FillNoise(image, 1);
    EXPECT_TRUE(RunReporting(kCylinder, image, {}).empty());
    EXPECT_TRUE(image.UnchangedButModified());
}

TEST(SphereHalfChords, TheNineByNineChords) {
    const std::vector<int32_t> expected = {0, 2, 3, 3, 4, 3, 3, 2, 0};
    for (int32_t x = 0; x < 9; ++x) {
        EXPECT_EQ(tamarind::ColumnHalfChord(x - 4, 4), expected[x]) << x;
        EXPECT_EQ(tamarind::RowHalfChord(x - 4, 4), expected[x]) << x;
    }
    EXPECT_EQ(tamarind::ColumnHalfChord(5, 4), tamarind::kOutsideDisc);
    EXPECT_EQ(tamarind::RowHalfChord(-5, 4), tamarind::kOutsideDisc);
}

// The chord is the integer square root of R^2 - i^2; where that is a perfect square the maths
// library may round just below it, and one lower is accepted.
TEST(SphereHalfChords, AreTheIntegerSquareRootOrOneBelowAnExactRoot) {
    for (int32_t radius = 1; radius <= 300; ++radius) {
        for (int32_t i = -radius; i <= radius; ++i) {
            const int32_t squared = radius * radius - i * i;
            int32_t root = static_cast<int32_t>(std::sqrt(double(squared)));
            while (root * root > squared) --root;
            while ((root + 1) * (root + 1) <= squared) ++root;
            const bool exact = root * root == squared;
            for (const int32_t chord :
                 {tamarind::ColumnHalfChord(i, radius), tamarind::RowHalfChord(i, radius)}) {
                if (exact && chord == root - 1) continue;
                ASSERT_EQ(chord, root) << "R " << radius << " i " << i;
            }
        }
    }
}

// Where the chords skip the runtime they still give its truncation: every offset of small
// radii, and the offsets near the centre and the edge of large ones, where the root is
// steepest and where perfect squares and near misses are thickest.
TEST(SphereHalfChords, AreTheRuntimesCompositionsTruncated) {
    const auto expectRuntimes = [](int32_t i, int32_t radius) {
        const double q = double(i) / radius;
        ASSERT_EQ(tamarind::ColumnHalfChord(i, radius),
                  std::abs(int32_t(radius * std::sin(std::acos(q)))))
            << "R " << radius << " i " << i;
        ASSERT_EQ(tamarind::RowHalfChord(i, radius),
                  std::abs(int32_t(radius * std::cos(std::asin(q)))))
            << "R " << radius << " i " << i;
    };
    for (int32_t radius = 1; radius <= 1200; ++radius) {
        for (int32_t i = -radius; i <= radius; ++i) expectRuntimes(i, radius);
    }
    for (const int32_t radius : {65535, 1 << 20, 46341 * 7, INT32_MAX / 2}) {
        for (int32_t k = 0; k < 2000; ++k) {
            for (const int32_t i : {k, -k, radius - k, k - radius}) expectRuntimes(i, radius);
        }
    }
}

// The sphere's own arc cosine lies well within its stated error of the runtime's, for every
// fraction the disc of a large image asks for: the ends, the middle and the switches between
// the series and the half-angle forms at +-1/2 included.
TEST(ArcCosineEstimate, StaysWellWithinItsErrorOfTheRuntime) {
    double worst = 0;
    for (int32_t bound = 1; bound <= 700; ++bound) {
        for (int32_t n = -bound; n <= bound; ++n) {
            const double cosine = double(n) / bound;
            worst =
                std::max(worst, std::fabs(tamarind::ArcCosineEstimate(cosine) - std::acos(cosine)));
        }
    }
    for (const double cosine : {-1.0, -0.5, 0.0, 0.5, 1.0, std::nextafter(0.5, 1.0),
                                std::nextafter(-0.5, -1.0), std::nextafter(1.0, 0.0)}) {
        worst = std::max(worst, std::fabs(tamarind::ArcCosineEstimate(cosine) - std::acos(cosine)));
    }
    EXPECT_LT(worst, tamarind::kArcCosineEstimateError / 20);
}

// The waves' own sine likewise, for every angle 2 j pi / L their tables take (the ten-decimal
// pi, lengths 4 to 259, phases 0 to L), and for a few turns either way.
TEST(SineEstimate, StaysWellWithinItsErrorOfTheRuntime) {
    constexpr double kPi = 3.1415926535;
    double worst = 0;
    const auto check = [&](double x) {
        worst = std::max(worst, std::fabs(tamarind::SineEstimate(x) - std::sin(x)));
    };
    for (int32_t length = 4; length <= 259; ++length) {
        for (int32_t phase = 0; phase <= length; ++phase) check(2 * phase * kPi / length);
    }
    for (int32_t step = -4000; step <= 4000; ++step) check(step * 0.00314159);
    EXPECT_LT(worst, tamarind::kSineEstimateError / 20);
}

std::string DiscMask(HostImage& image) {
    std::string mask;
    const SurfaceBitmapHeader& header = image.Record()->header;
    for (int32_t y = 0; y < header.height; ++y) {
        for (int32_t x = 0; x < header.width; ++x) {
            mask += image.At(x, y) == kBackground ? '.' : '#';
        }
        mask += '\n';
    }
    return mask;
}

// R = 4: the top row keeps samples only at x = 3 and 4, the bottom row only at 4, the left
// column only at y = 3 and 4, the right column only at 4; the corners are background.
TEST(SphereMap, TheNineByNineDisc) {
    HostImage image(9, 9);
    Fill(image, [](int32_t x, int32_t y) { return MakePixel(10 * x, 10 * y, 0, 255); });
    RunFilter(kSphere, image);
    EXPECT_EQ(DiscMask(image),
              "...##....\n"
              ".######..\n"
              ".#######.\n"
              "########.\n"
              "#########\n"
              ".#######.\n"
              ".#######.\n"
              "..#####..\n"
              "....#....\n");
    EXPECT_EQ(image.At(4, 4), MakePixel(40, 40, 0, 255));  // the centre, copied
    // (4, 0): a = 1, b = 5; uF = 4.4999999999, su = 4, t = 127; sv = trunc(1.84) = 1. Blue
    // (129 129 40 + 129 127 50 + 127 129 40 + 127 127 50) >> 16 = 44, green likewise 14.
    EXPECT_EQ(image.At(4, 0), MakePixel(44, 14, 0, 255));
    EXPECT_EQ(image.At(0, 4), MakePixel(18, 48, 0, 255));
    EXPECT_EQ(image.At(6, 2), MakePixel(59, 29, 0, 255));
    EXPECT_EQ(image.At(4, 8), MakePixel(44, 74, 0, 255));
}

// R = 3, the disc in the middle: columns 0, 1, 2, 10 and 11 lie outside and are background.
TEST(SphereMap, TheTwelveBySixDisc) {
    HostImage image(12, 6);
    Fill(image, PositionPixel);
    RunFilter(kSphere, image);
    EXPECT_EQ(DiscMask(image),
              ".....##.....\n"
              "....#####...\n"
              "...######...\n"
              "...#######..\n"
              "....#####...\n"
              "....#####...\n");
}

// Every pixel as its own two arc cosines give it, on images wider than high and higher than
// wide (row and column bounds from different chords) and on odd sides.
std::vector<Pixel32> SphereOnePixelAtATime(const std::vector<Pixel32>& image, int32_t width,
                                           int32_t height) {
    const int32_t radius = std::min(width, height) / 2;
    const auto source = [&](int32_t x, int32_t y) { return image[std::size_t(y) * width + x]; };
    std::vector<Pixel32> result;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t dx = x - width / 2, dy = y - height / 2;
            const int32_t column = tamarind::ColumnHalfChord(dx, radius);
            const int32_t row = tamarind::RowHalfChord(dy, radius);
            Pixel32 pixel = kBackground;
            if (dx == 0 && dy == 0) {
                pixel = source(x, y);
            } else if (column >= 0 && row >= 0 && std::abs(dx) <= row + 1 &&
                       std::abs(dy) <= column + 1) {
                const double across = (kPi - std::acos(double(dx) / (row + 1))) * width * (1 / kPi);
                const int32_t su = int32_t(across);
                const int32_t sv =
                    int32_t((kPi - std::acos(double(dy) / (column + 1))) * height * (1 / kPi));
                if (su >= 0 && su < width && sv >= 0 && sv < height) {
                    const int32_t t = int32_t((across - su) * 256), u = 256 - t;
                    const int32_t nx = su + 1 < width, ny = sv + 1 < height;
                    pixel = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        const auto at = [&](int32_t ox, int32_t oy) {
                            return int32_t(source(su + ox, sv + oy) >> shift & 0xFF);
                        };
                        const int32_t value = (u * u * at(0, 0) + u * t * at(nx, 0) +
                                               t * u * at(0, ny) + t * t * at(nx, ny)) >>
                                              16;
                        pixel |= Pixel32(value) << shift;
                    }
                }
            }
            result.push_back(pixel);
        }
    }
    return result;
}

// The large sizes put many fractions' landings within the estimate's reach of a boundary,
// where the runtime's own arc cosine decides (most of all the wide one, where a landing moves
// fastest with its angle).
TEST(SphereMap, AgreesWithEveryPixelMappedOnItsOwn) {
    for (const auto& [width, height] : {std::pair{64, 64},
                                        {61, 23},
                                        {23, 61},
                                        {40, 39},
                                        {1024, 1024},
                                        {4001, 301},
                                        {257, 1500}}) {
        HostImage image(width, height);
        FillNoise(image, 5);
        const std::vector<Pixel32> expected = SphereOnePixelAtATime(image.Pixels(), width, height);
        RunFilter(kSphere, image);
        EXPECT_EQ(image.Pixels(), expected) << width << "x" << height;
    }
}

TEST(SphereMap, InterpolatesAlphaLikeTheColours) {
    HostImage image(9, 9);
    Fill(image, [](int32_t x, int32_t y) { return MakePixel(0, 0, 0, 10 * x + y); });
    RunFilter(kSphere, image);
    EXPECT_EQ(plugin::ChannelOf(image.At(4, 0), plugin::kAlpha), 46);
}

// min(W, H) below 2 gives R = 0, and both chord tables would divide zero by zero.
TEST(SphereMap, ImagesWithoutARadiusAreLeftUnchanged) {
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 9}, {9, 1}}) {
        HostImage image(width, height);
        FillNoise(image, 2);
        EXPECT_TRUE(RunReporting(kSphere, image, {}).empty());
        EXPECT_TRUE(image.UnchangedButModified()) << width << "x" << height;
    }
}

// 2 x 2 has R = 1: the centre (1, 1) is copied and every other pixel maps or is background.
TEST(SphereMap, TheSmallestDisc) {
    HostImage image(2, 2);
    Fill(image, Labelled);
    RunFilter(kSphere, image);
    EXPECT_EQ(image.At(1, 1), Labelled(1, 1));
    EXPECT_EQ(image.Record()->dirtyRight, 1);
    EXPECT_EQ(image.Record()->dirtyBottom, 1);
}

TEST(SphereMap, RowsGoTopDownAndACancelKeepsTheRowsAbove) {
    HostImage image(9, 4);
    Fill(image, Labelled);
    EXPECT_EQ(RunReporting(kSphere, image, {}, 1), (std::vector<int32_t>{0, 25}));
    EXPECT_EQ(image.At(0, 0), kBackground);
    EXPECT_EQ(Row(image, 1), ([] {
                  std::vector<Pixel32> row;
                  for (int32_t x = 0; x < 9; ++x) row.push_back(Labelled(x, 1));
                  return row;
              })());
    EXPECT_EQ(image.Record()->dirtyBottom, 0);
}

}  // namespace
