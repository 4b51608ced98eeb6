// The gallery: each capability of the libraries run on the sample layers, one PNG per result
// and an index.html contact sheet. Every capability contributes one section; the list of
// section makers is the one place where a new section joins.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "gallery_samples.h"
#include "image.h"
#include "kernel_library.h"

namespace pixhost {

struct GalleryTile {
    std::string file;     // inside the gallery folder
    std::string caption;  // shown under the image
};

struct GallerySection {
    std::string title;
    std::vector<GalleryTile> tiles;
};

struct GalleryContext {
    std::filesystem::path folder;
    const KernelLibrary& library;
    const SampleLayers& samples;

    // Writes the image as NAME.png in the folder; its tile carries the caption, or the name.
    GalleryTile Write(const std::string& name, const Image& image,
                      const std::string& caption = {}) const;
};

// Renders a section's images into the folder and describes them.
using GallerySectionMaker = GallerySection (*)(const GalleryContext& context);

GallerySection SampleLayersSection(const GalleryContext& context);
GallerySection RowBlendSection(const GalleryContext& context);
GallerySection MergeSection(const GalleryContext& context);
GallerySection PaintSection(const GalleryContext& context);
GallerySection FilterSection(const GalleryContext& context);

std::span<const GallerySectionMaker> GallerySectionMakers();

// Writes index.html: each section's title, then its images with their captions.
void WriteContactSheet(const std::filesystem::path& path, std::span<const GallerySection> sections);

}  // namespace pixhost
