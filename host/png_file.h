// PNG files in and out, always as 8-bit RGBA images in memory. Grey, palette and RGB files
// (with or without a transparent colour, 1 to 16 bits a sample) are widened to RGBA on read,
// without gamma or colour-space conversion.
#pragma once

#include <filesystem>

#include "image.h"

namespace pixhost {

// Throws HostError naming the file when it is missing, unreadable or not a PNG.
Image ReadPng(const std::filesystem::path& path);

// Writes the image as an 8-bit RGBA PNG, whole or not at all.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace pixhost
