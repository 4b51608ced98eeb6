#include "straightforward_filters.h"

#include <utility>

namespace straightforward {
namespace {

int Channel(uint32_t pixel, int channel) {
    return (pixel >> (8 * channel)) & 0xFF;
}

int ColourSum(uint32_t pixel) {
    return Channel(pixel, 0) + Channel(pixel, 1) + Channel(pixel, 2);
}

uint32_t Pack(const uint32_t (&channels)[4]) {
    return channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
}

}  // namespace

bool Image::Get(int32_t x, int32_t y, uint32_t* pixel) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    *pixel = At(x, y);
    return true;
}

Image EightNeighbourFilter(const Image& image, int32_t position) {
    Image out = image;
    for (int32_t y = 1; y < image.height - 1; ++y) {
        for (int32_t x = 1; x < image.width - 1; ++x) {
            uint32_t block[9];
            int key[9], order[9];
            for (int i = 0; i < 9; ++i) {
                block[i] = image.At(x - 1 + i / 3, y - 1 + i % 3);
                key[i] = ColourSum(block[i]);
                order[i] = i;
            }
            for (int i = 0; i < 8; ++i) {
                for (int j = i + 1; j < 9; ++j) {
                    if (key[i] > key[j]) {
                        std::swap(key[i], key[j]);
                        std::swap(order[i], order[j]);
                    }
                }
            }
            out.At(x, y) = (block[order[position]] & 0x00FFFFFF) | (block[4] & 0xFF000000);
        }
    }
    return out;
}

Image MeanFilter(const Image& image) {
    Image out = image;
    for (int32_t y = 1; y < image.height - 1; ++y) {
        for (int32_t x = 1; x < image.width - 1; ++x) {
            uint32_t mean[4];
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) sum += Channel(image.At(x + dx, y + dy), c);
                }
                mean[c] = uint32_t(sum * (1.0 / 9) + 0.5);
            }
            out.At(x, y) = Pack(mean);
        }
    }
    return out;
}

std::vector<int32_t> BlurWeights(int32_t r) {
    const int32_t n = 2 * r + 1;
    std::vector<int32_t> weights(std::size_t(n) * n);
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            const double share = (2.0 * r * r - dx * dx - dy * dy) / (2.0 * r * r);
            weights[std::size_t(dy + r) * n + (dx + r)] = int32_t(100 * (share * share));
        }
    }
    return weights;
}

Image Blur(const Image& image, int32_t regionSize) {
    const int32_t r = regionSize / 2, n = 2 * r + 1;
    const std::vector<int32_t> weights = BlurWeights(r);
    Image out = image;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0}, total = 0;
            for (int32_t dy = -r; dy <= r; ++dy) {
                for (int32_t dx = -r; dx <= r; ++dx) {
                    uint32_t pixel;
                    if (!image.Get(x + dx, y + dy, &pixel)) continue;
                    const uint32_t w = uint32_t(weights[std::size_t(dy + r) * n + (dx + r)]);
                    for (int c = 0; c < 4; ++c) sum[c] += uint32_t(Channel(pixel, c)) * w;
                    total += w;
                }
            }
            uint32_t mean[4];
            for (int c = 0; c < 4; ++c) mean[c] = (sum[c] + total / 2) / total;
            out.At(x, y) = Pack(mean);
        }
    }
    return out;
}

Image AlphaChannelBlur(const Image& image) {
    struct Tap {
        int dx, dy, weight;
    };
    static constexpr Tap kTaps[] = {
        {0, 0, 6},  {-1, 0, 3}, {1, 0, 3},  {0, -1, 3}, {0, 1, 3},  {-1, -1, 2}, {1, -1, 2},
        {-1, 1, 2}, {1, 1, 2},  {-2, 0, 1}, {2, 0, 1},  {0, -2, 1}, {0, 2, 1},
    };
    Image out = image;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            if (image.At(x, y) >> 24 == 0) continue;
            int sum = 0, count = 0;
            for (const Tap& tap : kTaps) {
                uint32_t pixel;
                if (!image.Get(x + tap.dx, y + tap.dy, &pixel)) continue;
                sum += tap.weight * int(pixel >> 24);
                count += tap.weight;
            }
            out.At(x, y) = (image.At(x, y) & 0x00FFFFFF) | uint32_t(sum / count) << 24;
        }
    }
    return out;
}

Image Bleed(const Image& image, uint8_t opacity, int32_t size) {
    const int32_t r = size / 2;
    Image out = image;
    if (r == 0) return out;
    uint32_t sample = 0xFFFFFFFF;
    for (int32_t y = image.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t& pixel = out.At(x, y);
            for (int32_t dy = -r; dy <= r - 1; ++dy) {
                for (int32_t dx = -r; dx <= r - 1; ++dx) {
                    if (dx * dx + dy * dy >= r * r) continue;
                    image.Get(x + dx, y + dy, &sample);
                    if (ColourSum(sample) >= ColourSum(pixel)) continue;
                    uint32_t moved[4];
                    for (int c = 0; c < 4; ++c) {
                        const int d = Channel(pixel, c);
                        moved[c] = uint32_t(d + (((Channel(sample, c) - d) * opacity) >> 8));
                    }
                    pixel = Pack(moved);
                }
            }
        }
    }
    return out;
}

}  // namespace straightforward
