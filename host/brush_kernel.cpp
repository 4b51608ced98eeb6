#include "brush_kernel.h"

#include "host_error.h"
#include "quillon.h"

namespace pixhost {

namespace {
constexpr ExportFamily kBrushFamilies[] = {{"brush", "", "BrushPaintSSE2", IsBrushPaint}};
}  // namespace

std::span<const ExportFamily> BrushFamilies() {
    return kBrushFamilies;
}

BrushKernel::BrushKernel(const KernelLibrary& library, const ExportEntry& entry)
    : entry_(entry), address_(library.Find(entry.name)) {
    if (!IsBrushPaint(entry.signature)) {
        throw HostError(std::string(entry.name) + " is not a brush paint export");
    }
}

void BrushKernel::Paint(Image& layer, const Image& paint, std::span<const int32_t> coverage,
                        int strength) const {
    const auto kernel = reinterpret_cast<QuillonBrushPaint>(address_);
    for (int y = 0; y < layer.height; ++y) {
        const int32_t* coverageRow = coverage.data() + size_t(y) * size_t(layer.width);
        kernel(layer.width, layer.Row(y), paint.Row(y), coverageRow, strength);
    }
}

}  // namespace pixhost
