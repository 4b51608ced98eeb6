#include "gallery.h"
#include "png_file.h"

namespace pixhost {

namespace {
const GallerySectionMaker kSectionMakers[] = {
    SampleLayersSection,
    RowBlendSection,
};
}  // namespace

std::span<const GallerySectionMaker> GallerySectionMakers() {
    return kSectionMakers;
}

GalleryTile GalleryContext::Write(const std::string& name, const Image& image) const {
    const std::string file = name + ".png";
    WritePng(folder / file, image);
    return {file, name};
}

GallerySection SampleLayersSection(const GalleryContext& context) {
    return {"Sample layers",
            {context.Write("backdrop", context.samples.backdrop),
             context.Write("layer", context.samples.layer)}};
}

}  // namespace pixhost
