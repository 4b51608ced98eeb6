// Brush paint exports driven as a host drives them: one call per row of a dab, painting the
// paint row onto the layer row in place with the row's coverage values and one strength.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "export_family.h"
#include "export_list.h"
#include "image.h"
#include "kernel_library.h"

namespace pixhost {

// 256 leaves the coverage values as they are; with coverage up to 256 a larger strength would
// take a pixel's coverage past what the kernels define.
constexpr int kFullStrength = 256;

// The one family of <Mode>BrushPaintSSE2 exports.
std::span<const ExportFamily> BrushFamilies();

class BrushKernel {
  public:
    // Looks the export up in the library; throws HostError when it is missing.
    BrushKernel(const KernelLibrary& library, const ExportEntry& entry);

    // Paints onto the layer in place with one coverage value (0..256) per pixel at the
    // strength 0..256; the sizes must be equal.
    void Paint(Image& layer, const Image& paint, std::span<const int32_t> coverage,
               int strength) const;

    std::string_view name() const { return entry_.name; }

  private:
    ExportEntry entry_;
    void* address_;
};

}  // namespace pixhost
