// PNG files in and out, always as 8-bit RGBA images in memory. Grey, palette and RGB files
// (with or without a transparent colour, 1 to 16 bits a sample) are widened to RGBA on read,
// without gamma or colour-space conversion.
#pragma once

#include <cstdint>
#include <filesystem>

#include "image.h"

namespace pixhost {

// Images of more pixels are refused unless the user raises the limit (--max-pixels): 2^28
// pixels is a 1 GiB layer, and a file's header alone should not be able to ask for more.
constexpr uint64_t kDefaultMaxPixels = uint64_t(1) << 28;

// Throws HostError naming the file when it is missing, unreadable, not a PNG, or larger than
// maxPixels (checked from the header, before any pixel memory is taken). Rows are read one at
// a time into memory that is touched only as their data arrives, and no more is reserved than
// the file's size could hold, so a file that claims more rows than it holds fails having used
// about as much memory as its data fills.
Image ReadPng(const std::filesystem::path& path, uint64_t maxPixels = kDefaultMaxPixels);

// Writes the image as an 8-bit RGBA PNG, whole or not at all.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace pixhost
