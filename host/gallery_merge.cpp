// The merge section: the layer merged into the backdrop with every Merge export, under the
// sample mask at full opacity (the layer's own alpha plays no part in a merge).
#include "gallery.h"
#include "merge_kernel.h"
#include "row_blend.h"

namespace pixhost {

GallerySection MergeSection(const GalleryContext& context) {
    GallerySection section{"Merge kernels: layer into backdrop under the mask at opacity " +
                               std::to_string(kFullOpacity),
                           {}};
    for (const ExportEntry& entry : ExportList()) {
        if (!IsMerge(entry.signature)) continue;
        const Image result = MergeKernel(context.library, entry)
                                 .Merge(context.samples.backdrop, context.samples.layer,
                                        context.samples.mask, kFullOpacity);
        section.tiles.push_back(context.Write(std::string(entry.name), result));
    }
    return section;
}

}  // namespace pixhost
