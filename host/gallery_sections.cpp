#include "gallery.h"
#include "masks.h"
#include "png_file.h"

namespace pixhost {

namespace {
const GallerySectionMaker kSectionMakers[] = {
    SampleLayersSection, RowBlendSection, MergeSection, PaintSection, FilterSection,
};
}  // namespace

std::span<const GallerySectionMaker> GallerySectionMakers() {
    return kSectionMakers;
}

GalleryTile GalleryContext::Write(const std::string& name, const Image& image,
                                  const std::string& caption) const {
    const std::string file = name + ".png";
    WritePng(folder / file, image);
    return {file, caption.empty() ? name : caption};
}

GallerySection SampleLayersSection(const GalleryContext& context) {
    return {"Sample layers",
            {context.Write("backdrop", context.samples.backdrop),
             context.Write("layer", context.samples.layer),
             context.Write("mask", GreyImage(context.samples.mask, kSampleSide, kSampleSide)),
             context.Write("filter_sample", context.samples.filterSample)}};
}

}  // namespace pixhost
