// Rozadiv's five filters written the plain way, step by step as their definitions read: every
// tap a bounds-checked read, every channel its own multiply-add. The tests hold the plug-in's
// faster paths to these results bit for bit, and the benchmark measures against them.
#pragma once

#include <cstdint>
#include <vector>

namespace straightforward {

// Top row first; pixels B, G, R, A from the low byte.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    bool Get(int32_t x, int32_t y, uint32_t* pixel) const;
    uint32_t& At(int32_t x, int32_t y) { return pixels[std::size_t(y) * width + x]; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[std::size_t(y) * width + x]; }
};

Image EightNeighbourFilter(const Image& image, int32_t position);
Image MeanFilter(const Image& image);
Image Blur(const Image& image, int32_t regionSize);
Image AlphaChannelBlur(const Image& image);
Image Bleed(const Image& image, uint8_t opacity, int32_t size);

// The blur's weight table, row-major by dy then dx.
std::vector<int32_t> BlurWeights(int32_t radius);

}  // namespace straightforward
