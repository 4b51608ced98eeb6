// Merge exports driven as a host drives them: one call per row, the lower row, the upper row,
// the row's mask bytes and one opacity, into a separate output row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "export_family.h"
#include "export_list.h"
#include "image.h"
#include "kernel_library.h"

namespace pixhost {

// The one family of Merge<Mode> exports.
std::span<const ExportFamily> MergeFamilies();

class MergeKernel {
  public:
    // Looks the export up in the library; throws HostError when it is missing.
    MergeKernel(const KernelLibrary& library, const ExportEntry& entry);

    // The upper layer merged into the lower one under the mask (one byte per pixel) at the
    // opacity 0..256; the sizes must be equal.
    Image Merge(const Image& lower, const Image& upper, std::span<const uint8_t> mask,
                int opacity) const;

    std::string_view name() const { return entry_.name; }

  private:
    ExportEntry entry_;
    void* address_;
};

}  // namespace pixhost
