#include "direct_kernels.h"

#include <stdexcept>

namespace pixhost_test {

#define LAYER_EXPORT_Merge(name) MergeExport{#name, name},
#define LAYER_EXPORT_RowBlend(name)
#define LAYER_EXPORT_RowBlendOneWeight(name)
#define LAYER_EXPORT_BrushPaint(name)
#define LAYER_EXPORT_ProcessorFeature(name)
#define LAYER_EXPORT_MemoryClear(name)
#define LAYER_EXPORT(signature, name, family, mode) LAYER_EXPORT_##signature(name)

std::vector<MergeExport> MergeExports() {
    return {QUILLON_EXPORTS(LAYER_EXPORT)};
}

#undef LAYER_EXPORT_Merge
#undef LAYER_EXPORT_BrushPaint
#define LAYER_EXPORT_Merge(name)
#define LAYER_EXPORT_BrushPaint(name) BrushExport{#name, name},

std::vector<BrushExport> BrushExports() {
    return {QUILLON_EXPORTS(LAYER_EXPORT)};
}

QuillonMerge MergeExportNamed(const std::string& name) {
    for (const MergeExport& entry : MergeExports()) {
        if (entry.name == name) return entry.kernel;
    }
    throw std::runtime_error("no merge export " + name);
}

QuillonBrushPaint BrushExportNamed(const std::string& name) {
    for (const BrushExport& entry : BrushExports()) {
        if (entry.name == name) return entry.kernel;
    }
    throw std::runtime_error("no brush export " + name);
}

Picture MergeDirectly(QuillonMerge kernel, const Picture& lower, const Picture& upper,
                      const std::vector<uint8_t>& mask, int opacity) {
    Picture out{lower.width, lower.height, std::vector<uint32_t>(lower.pixels.size())};
    for (int y = 0; y < lower.height; ++y) {
        const size_t row = size_t(y) * lower.width;
        kernel(&lower.pixels[row], &upper.pixels[row], lower.width, &mask[row], &out.pixels[row],
               opacity);
    }
    return out;
}

Picture PaintDirectly(QuillonBrushPaint kernel, Picture layer, const Picture& paint,
                      const std::vector<int32_t>& coverage, int strength) {
    for (int y = 0; y < layer.height; ++y) {
        const size_t row = size_t(y) * layer.width;
        kernel(layer.width, &layer.pixels[row], &paint.pixels[row], &coverage[row], strength);
    }
    return layer;
}

std::vector<uint8_t> BlueBytes(const Picture& picture) {
    std::vector<uint8_t> bytes;
    for (const uint32_t pixel : picture.pixels) bytes.push_back(uint8_t(pixel & 0xFF));
    return bytes;
}

std::vector<int32_t> CoverageOfGrey(const std::vector<uint8_t>& grey) {
    std::vector<int32_t> coverage;
    for (const uint8_t g : grey) coverage.push_back((g * 256 + 127) / 255);
    return coverage;
}

}  // namespace pixhost_test
