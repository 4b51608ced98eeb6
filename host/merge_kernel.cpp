#include "merge_kernel.h"

#include "host_error.h"
#include "quillon.h"

namespace pixhost {

namespace {
constexpr ExportFamily kMergeFamilies[] = {{"merge", "Merge", "", IsMerge}};
}  // namespace

std::span<const ExportFamily> MergeFamilies() {
    return kMergeFamilies;
}

MergeKernel::MergeKernel(const KernelLibrary& library, const ExportEntry& entry)
    : entry_(entry), address_(library.Find(entry.name)) {
    if (!IsMerge(entry.signature)) {
        throw HostError(std::string(entry.name) + " is not a merge export");
    }
}

Image MergeKernel::Merge(const Image& lower, const Image& upper, std::span<const uint8_t> mask,
                         int opacity) const {
    const auto kernel = reinterpret_cast<QuillonMerge>(address_);
    Image out(lower.width, lower.height);
    for (int y = 0; y < lower.height; ++y) {
        const uint8_t* maskRow = mask.data() + size_t(y) * size_t(lower.width);
        kernel(lower.Row(y), upper.Row(y), lower.width, maskRow, out.Row(y), opacity);
    }
    return out;
}

}  // namespace pixhost
