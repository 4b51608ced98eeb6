// The merge and brush exports of the export list with their addresses in this test program,
// run directly on whole pictures as pixhost should run them: one call per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "quillon.h"

namespace pixhost_test {

struct MergeExport {
    std::string name;
    QuillonMerge kernel;
};
struct BrushExport {
    std::string name;
    QuillonBrushPaint kernel;
};
std::vector<MergeExport> MergeExports();
std::vector<BrushExport> BrushExports();
QuillonMerge MergeExportNamed(const std::string& name);
QuillonBrushPaint BrushExportNamed(const std::string& name);

// mask: one byte per pixel, rows top first.
Picture MergeDirectly(QuillonMerge kernel, const Picture& lower, const Picture& upper,
                      const std::vector<uint8_t>& mask, int opacity);
// coverage: one value per pixel, rows top first.
Picture PaintDirectly(QuillonBrushPaint kernel, Picture layer, const Picture& paint,
                      const std::vector<int32_t>& coverage, int strength);

// A grey PNG's bytes read back as the mask pixhost must take, and the coverage it makes of
// them: white (255) is 256, rounded to nearest in between.
std::vector<uint8_t> BlueBytes(const Picture& picture);
std::vector<int32_t> CoverageOfGrey(const std::vector<uint8_t>& grey);

}  // namespace pixhost_test
