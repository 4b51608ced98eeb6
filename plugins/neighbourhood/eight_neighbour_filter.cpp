// The 3 x 3 order filter. The nine pixels are ranked by blue + green + red with one fixed
// exchange sort; equal keys are never swapped, so among them the sort alone decides whose colour
// is taken. The alpha is always the centre's.
#include <array>

#include "filters.h"
#include "three_by_three.h"

namespace rozadiv {
namespace {

using plugin::ChannelOf;

constexpr int kBlockPixels = 9;
constexpr int kCentre = 4;

int ColourSum(Pixel32 pixel) {
    return ChannelOf(pixel, plugin::kBlue) + ChannelOf(pixel, plugin::kGreen) +
           ChannelOf(pixel, plugin::kRed);
}

// Column x - 1 top to bottom, then column x, then column x + 1: number 4 is the centre.
std::array<Pixel32, kBlockPixels> GatherBlock(const Pixel32* above, const Pixel32* row,
                                              const Pixel32* below, int32_t x) {
    std::array<Pixel32, kBlockPixels> block;
    for (int column = 0; column < 3; ++column) {
        block[3 * column + 0] = above[x - 1 + column];
        block[3 * column + 1] = row[x - 1 + column];
        block[3 * column + 2] = below[x - 1 + column];
    }
    return block;
}

// The number of the pixel at the position after the exchange sort.
int PixelAtPosition(const std::array<Pixel32, kBlockPixels>& block, int32_t position) {
    std::array<int, kBlockPixels> key, order;
    for (int i = 0; i < kBlockPixels; ++i) {
        key[i] = ColourSum(block[i]);
        order[i] = i;
    }
    for (int i = 0; i < kBlockPixels - 1; ++i) {
        for (int j = i + 1; j < kBlockPixels; ++j) {
            if (key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
    return order[position];
}

}  // namespace

int32_t EightNeighbourFilter(Surface& surface, int32_t position) {
    // The position indexes the nine-entry order list; anything else has no pixel to pick.
    if (position < 0 || position >= kBlockPixels) return 0;
    return RunThreeByThree(surface, [position](const Pixel32* above, const Pixel32* row,
                                               const Pixel32* below, int32_t width, Pixel32* out) {
        for (int32_t x = 1; x < width - 1; ++x) {
            const auto block = GatherBlock(above, row, below, x);
            const Pixel32 chosen = block[PixelAtPosition(block, position)];
            out[x - 1] = (chosen & plugin::kColourMask) | (block[kCentre] & ~plugin::kColourMask);
        }
    });
}

}  // namespace rozadiv
