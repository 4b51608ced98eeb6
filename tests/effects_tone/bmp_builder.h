// BMP files built in code for the pattern reader's tests: any header, a palette, and pixel
// rows packed as the format stores them (bottom-up, leftmost pixel in the highest bits, each
// row padded to a multiple of 4 bytes).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tone_test {

struct BmpHeader {
    int32_t width;
    int32_t height;  // negative: top-down rows
    uint16_t bitCount;
    uint32_t compression = 0;
};

// The raw value of the pixel at picture position (x, y), y = 0 the top row: a palette index
// up to 8 bits, 0RRRRRGGGGGBBBBB for 16, 0xAARRGGBB above (24 bits drop the alpha).
using PixelValues = std::function<uint32_t(int32_t x, int32_t y)>;

// Padded rows in file order.
std::vector<uint8_t> PackRows(const BmpHeader& header, const PixelValues& values);

// File header, information header, palette (4 bytes per entry, as given) and rows.
std::vector<uint8_t> BmpFile(const BmpHeader& header, const std::vector<uint8_t>& palette,
                             const std::vector<uint8_t>& rows);

// A whole file of the header's size and bit count, with a palette of the entries the reader
// expects (entry i is gray i for indexed bit counts).
std::vector<uint8_t> MakeBmp(const BmpHeader& header, const PixelValues& values);

// The palette entry count the reader expects for a bit count (0 above 8).
int32_t PaletteEntries(uint16_t bitCount);

}  // namespace tone_test
