// One row of the bleed computed in vector lanes, many pixels at once. Each pixel's result
// depends only on the image and on the sample it inherits from the pixel before it (the last
// image pixel that one read, which its position alone decides), so the pixels of a row are
// independent once those inherited samples are known; the caller works them out on request.
//
// The image arrives as planes of 16-bit lanes, one per channel and one of colour sums, padded
// so that a block of lanes may read past every edge; what lies outside the image is never used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rozadiv {

enum BleedPlane : int { kBluePlane, kGreenPlane, kRedPlane, kAlphaPlane, kSumPlane, kPlaneCount };

// Pixels a block of lanes may read beyond the last column of the image, on top of the radius.
constexpr int32_t kBleedLanePadding = 16;

// A strip of the image's rows in planes: rows top .. top + n - 1, as many as the rows being
// computed read.
struct BleedPlanes {
    // Pixel (0, top) of each plane; kBleedLanePadding + radius readable columns on either side
    // of each row.
    const int16_t* plane[kPlaneCount];
    std::ptrdiff_t planeSpacing;  // plane[c] is plane[0] + c * planeSpacing
    std::ptrdiff_t stride;
    int32_t width, height;  // the image's
    int32_t top;
};

// The offsets of one row of the disc, in visiting order: dy, and dx from dxFirst to dxLast.
struct DiscRow {
    int32_t dy, dxFirst, dxLast;
};

// Writes the samples pixels x .. x + count - 1 of row y start with, as the image holds them.
using InheritedSamplesFunction = void (*)(const void* context, int32_t x, int32_t y, int32_t count,
                                          uint32_t* samples);

struct BleedRowJob {
    const BleedPlanes* planes;
    const DiscRow* discRows;  // dy ascending
    int32_t discRowCount;
    // The same offsets in visiting order, each as dy * stride + dx in the planes.
    const std::ptrdiff_t* discSteps;
    int32_t discStepCount;
    int32_t radius;
    int32_t opacity;
    int32_t y;
    // Asked only for the blocks whose discs cross the image's edge: inside, every lane reads
    // its own sample before the first pull, so what it starts with never counts.
    InheritedSamplesFunction inherited;
    const void* inheritedContext;
    uint32_t* out;  // row y of the output, as the image holds it
};

namespace sse2 {
void BleedRow(const BleedRowJob& job);
}
namespace avx2 {
void BleedRow(const BleedRowJob& job);
}

}  // namespace rozadiv
