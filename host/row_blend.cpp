#include "row_blend.h"

#include "host_error.h"
#include "quillon.h"

namespace pixhost {

namespace {

constexpr ExportFamily kRowBlendFamilies[] = {
    {"mmx", "MMX_", "Blend", IsRowBlend},
    {"plain", "", "Blend", IsRowBlend},
    // Last, so that a mode the MMX or plain exports have keeps its export without --family.
    {"sse", "SSE_", "Blend", IsRowBlend},
};

}  // namespace

std::array<int32_t, 256> MakeOpacityTable(int opacity) {
    std::array<int32_t, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha) table[alpha] = (alpha * opacity + 127) / 255;
    return table;
}

std::span<const ExportFamily> RowBlendFamilies() {
    return kRowBlendFamilies;
}

RowBlendKernel::RowBlendKernel(const KernelLibrary& library, const ExportEntry& entry)
    : entry_(entry), address_(library.Find(entry.name)) {
    if (!IsRowBlend(entry.signature)) {
        throw HostError(std::string(entry.name) + " is not a row-blend export");
    }
}

void RowBlendKernel::Blend(Image& destination, const Image& source, int opacity) const {
    if (entry_.signature == Signature::RowBlendOneWeight) {
        const auto kernel = reinterpret_cast<QuillonRowBlendOneWeight>(address_);
        for (int y = 0; y < destination.height; ++y) {
            kernel(destination.Row(y), source.Row(y), destination.width, opacity);
        }
        return;
    }
    const auto kernel = reinterpret_cast<QuillonRowBlend>(address_);
    const std::array<int32_t, 256> table = MakeOpacityTable(opacity);
    for (int y = 0; y < destination.height; ++y) {
        kernel(destination.Row(y), source.Row(y), destination.width, table.data());
    }
}

}  // namespace pixhost
