#include "masks.h"

namespace pixhost {

std::vector<uint8_t> GreyOf(const Image& image) {
    std::vector<uint8_t> grey(image.pixels.size());
    for (size_t i = 0; i < grey.size(); ++i) {
        const Pixel pixel = image.pixels[i];
        const int luma =
            299 * ChannelOf(pixel, 16) + 587 * ChannelOf(pixel, 8) + 114 * ChannelOf(pixel, 0);
        grey[i] = uint8_t((luma + 500) / 1000);
    }
    return grey;
}

std::vector<int32_t> CoverageOf(std::span<const uint8_t> grey) {
    std::vector<int32_t> coverage(grey.size());
    for (size_t i = 0; i < grey.size(); ++i) coverage[i] = (grey[i] * 256 + 127) / 255;
    return coverage;
}

Image GreyImage(std::span<const uint8_t> grey, int width, int height) {
    Image image(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = MakePixel(grey[i], grey[i], grey[i], 255);
    }
    return image;
}

}  // namespace pixhost
