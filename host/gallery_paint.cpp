// The paint section: the backdrop's colours painted onto the layer with every brush export,
// the sample mask as coverage (white is 256) at full strength. The layer's transparent parts
// show how the paint raises alpha.
#include "brush_kernel.h"
#include "gallery.h"
#include "masks.h"

namespace pixhost {

GallerySection PaintSection(const GalleryContext& context) {
    GallerySection section{
        "Brush paint kernels: backdrop colours onto the layer, the mask as "
        "coverage at strength " +
            std::to_string(kFullStrength),
        {}};
    const std::vector<int32_t> coverage = CoverageOf(context.samples.mask);
    for (const ExportEntry& entry : ExportList()) {
        if (!IsBrushPaint(entry.signature)) continue;
        Image result = context.samples.layer;
        BrushKernel(context.library, entry)
            .Paint(result, context.samples.backdrop, coverage, kFullStrength);
        section.tiles.push_back(context.Write(std::string(entry.name), result));
    }
    return section;
}

}  // namespace pixhost
