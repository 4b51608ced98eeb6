// The row-blend section: the layer composited onto the backdrop with every row-blend export.
// Table kernels run at full opacity, so each pixel's weight comes from the layer's own alpha;
// the one-weight kernel would merely copy the layer at full weight, so it shows half weight.
#include "gallery.h"
#include "row_blend.h"

namespace pixhost {

namespace {
constexpr int kOneWeightGalleryWeight = 128;
}  // namespace

GallerySection RowBlendSection(const GalleryContext& context) {
    GallerySection section{"Row blend kernels: layer onto backdrop at opacity " +
                               std::to_string(kFullOpacity) + " (one-weight kernels at weight " +
                               std::to_string(kOneWeightGalleryWeight) + ")",
                           {}};
    for (const ExportEntry& entry : ExportList()) {
        if (!IsRowBlend(entry.signature)) continue;
        const int opacity = entry.signature == Signature::RowBlendOneWeight
                                ? kOneWeightGalleryWeight
                                : kFullOpacity;
        Image result = context.samples.backdrop;
        RowBlendKernel(context.library, entry).Blend(result, context.samples.layer, opacity);
        section.tiles.push_back(context.Write(std::string(entry.name), result));
    }
    return section;
}

}  // namespace pixhost
