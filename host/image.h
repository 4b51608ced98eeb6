// An image as the kernels see it: rows of 32-bit pixels, B in bits 0-7, G 8-15, R 16-23 and
// A 24-31, one row after another with no gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixhost {

using Pixel = uint32_t;

constexpr Pixel MakePixel(int blue, int green, int red, int alpha) {
    return Pixel(blue & 0xFF) | Pixel(green & 0xFF) << 8 | Pixel(red & 0xFF) << 16 |
           Pixel(alpha & 0xFF) << 24;
}

constexpr int ChannelOf(Pixel pixel, int shift) {
    return int(pixel >> shift) & 0xFF;
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h)) {}

    Pixel* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const Pixel* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    Pixel& At(int x, int y) { return Row(y)[x]; }
};

}  // namespace pixhost
