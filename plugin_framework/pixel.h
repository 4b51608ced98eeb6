// The value types the filters and the Surface share.
#pragma once

#include <cstdint>

namespace plugin {

// B in bits 0-7, G 8-15, R 16-23, A 24-31 (bytes B, G, R, A in memory).
using Pixel32 = uint32_t;

enum ChannelIndex : int { kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3 };

constexpr int ChannelOf(Pixel32 pixel, int index) {
    return (pixel >> (8 * index)) & 0xFF;
}

constexpr Pixel32 MakePixel(int blue, int green, int red, int alpha) {
    return Pixel32(blue & 0xFF) | Pixel32(green & 0xFF) << 8 | Pixel32(red & 0xFF) << 16 |
           Pixel32(alpha & 0xFF) << 24;
}

constexpr Pixel32 kColourMask = 0x00FFFFFF;

struct SurfaceSize {
    int32_t width;
    int32_t height;
};

// An inclusive rectangle; the corners may come in either order.
struct PixelRect {
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
};

}  // namespace plugin
