// The blur's window sums as integer multiply-adds. A pixel row becomes a row of pair cells:
// cell p holds the channels of padded pixels p and p + 1 side by side (B_p, B_p+1, G_p, G_p+1,
// R_p, R_p+1, A_p, A_p+1), so one multiply-add of a cell by a weight cell (w, w', w, w', ...)
// gives two taps of all four channels, each 32-bit lane one channel. The rows are padded with
// transparent black, which adds nothing to any sum; the window's total weight at a border comes
// from the part of the window inside the image (BlurWeights::Total).
//
// Every product and sum is an exact integer (lanes at most 510, weights at most 100, sums
// within 32 bits by the radius bound), so the vector paths give the scalar path's sums in any
// order of adding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blur_weights.h"
#include "pixel.h"
#include "vector_path.h"

namespace rozadiv {

// Blue, green, red and alpha sums, in the order of a vector's 32-bit lanes.
struct ChannelSums {
    uint32_t channel[4];
};

// cells[0 .. width + 2 * radius - 1] from a row padded with radius transparent pixels each side:
// cell p pairs the padded pixels p and p + 1, so the window of output x starts at cell x.
void MakePairRow(const plugin::Pixel32* row, int32_t width, int32_t radius, PairCell* cells);

// One row of the window: its cells (output x starts at cell x), the cells of its mirror row
// -dy to add to them first (null when that row lies outside the image, or for dy = 0), and the
// weights the two share.
struct WindowRow {
    const PairCell* cells;
    const PairCell* mirror;
    const PairCell* weights;
};

// sums[x] for x = 0 .. width - 1: over the rows and pairs j, (cells + mirror)[x + 2j] times
// weights[j]. scratch holds width + 2 * (pairCount - 1) cells, the added rows one at a time.
void WindowSums(VectorPath path, const WindowRow* rows, int32_t rowCount, int32_t pairCount,
                int32_t width, PairCell* scratch, ChannelSums* sums);

namespace avx2 {
void AddPairRows(const PairCell* first, const PairCell* second, std::size_t count, PairCell* sum);
void RowSums(const PairCell* cells, const PairCell* weights, bool first, int32_t pairCount,
             int32_t width, ChannelSums* sums);
}  // namespace avx2

}  // namespace rozadiv
