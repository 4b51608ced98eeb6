// The tone filter's pattern reader: uncompressed Windows bitmaps of 1, 2, 4, 8, 16, 24 and 32
// bits into a Surface of their size. A 40-byte information header follows the 14-byte file
// header; the palette (bit counts up to 8) follows it directly and the pixel rows, each padded
// to a multiple of 4 bytes, follow the palette directly. Rows are stored bottom-up, or top-down
// when the height is negative.
//
// The files are outside input. Before anything is made, the header must be whole, the sizes
// sane (positive width, at most kMaxPatternPixels pixels) and the file long enough for its
// palette and every pixel row; anything else is refused and the target left as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pixel.h"
#include "surface.h"

namespace tamarind {

// Far beyond any screen pattern, yet a surface of this size still fits a 32-bit process.
constexpr int64_t kMaxPatternPixels = int64_t{1} << 26;  // 8192 x 8192
// Room for the largest pattern at 32 bits with its headers, palette and any trailing bytes.
constexpr std::size_t kMaxPatternFileBytes = std::size_t(kMaxPatternPixels) * 4 + (1u << 20);

// What the headers say, once checked against the file.
struct BmpLayout {
    int32_t width;
    int32_t height;  // rows, positive
    bool topDown;
    int32_t bitCount;
    std::size_t rowBytes;    // padded to a multiple of 4
    const uint8_t* palette;  // B, G, R, reserved per entry; null above 8 bits
    const uint8_t* rows;     // height x rowBytes, in file order
};

// Fills the target (resized through Surface::Create, opaque white) from a whole BMP file.
// 0 when the pixels were read, -1 when the file is refused or the image cannot be made.
int32_t DecodeBmp(std::span<const uint8_t> file, plugin::Surface& target);

// DecodeBmp of the file at path; -1 when it cannot be read.
int32_t ReadBmpFile(const std::string& path, plugin::Surface& target);

// Writes the file's rows into the target's pixels, the top row of the picture at row 0. False
// for bit counts it does not convert (3, 5, 6, 7 and above 8 except 16, 24 and 32): the target
// stays white.
bool ConvertBmpRows(const BmpLayout& layout, plugin::Surface& target);

}  // namespace tamarind
