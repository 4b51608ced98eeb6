// Row-blend exports driven as a host drives them: one call per row, with the OpacityTable built
// from a layer opacity (or, for the one-weight kernel, the opacity itself as the row's weight).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "export_family.h"
#include "export_list.h"
#include "image.h"
#include "kernel_library.h"

namespace pixhost {

constexpr int kFullOpacity = 256;

// Entry a is a × opacity / 255 rounded to nearest, so that an opaque pixel (a = 255) at
// opacity 256 blends at full strength and a transparent one not at all.
std::array<int32_t, 256> MakeOpacityTable(int opacity);

// The families `pixhost blend --family` names; without one, the first that has the mode.
std::span<const ExportFamily> RowBlendFamilies();

class RowBlendKernel {
  public:
    // Looks the export up in the library; throws HostError when it is missing.
    RowBlendKernel(const KernelLibrary& library, const ExportEntry& entry);

    // Composites source onto destination row by row; the sizes must be equal.
    void Blend(Image& destination, const Image& source, int opacity) const;

    std::string_view name() const { return entry_.name; }

  private:
    ExportEntry entry_;
    void* address_;
};

}  // namespace pixhost
