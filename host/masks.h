// Masks reach the kernels in the form each family takes: a merge mask as one byte per pixel,
// 0..255, and a brush coverage as one 32-bit value per pixel, 0..256. A mask file is any PNG;
// the grey of a pixel is its luma, (299 R + 587 G + 114 B + 500) / 1000 in integers, which is
// the grey itself for a grey PNG (the weights add up to 1000). Alpha plays no part.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "image.h"

namespace pixhost {

// One grey byte per pixel, rows top first.
std::vector<uint8_t> GreyOf(const Image& image);

// Grey scaled so that white is full coverage: (g × 256 + 127) / 255, so 0 stays 0, 255 becomes
// 256 and every grey in between its nearest coverage.
std::vector<int32_t> CoverageOf(std::span<const uint8_t> grey);

// The grey bytes as an opaque grey image, to show a mask.
Image GreyImage(std::span<const uint8_t> grey, int width, int height);

}  // namespace pixhost
