// The kernel exports as the benchmark sees them: the family they are reported under, the kind
// of mode that decides which pixman operator they stand beside, and one call on given streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image_streams.h"

namespace bench {

// Lane modes stand beside pixman's OVER, per-channel modes (and the whole-colour choices)
// beside MULTIPLY, the HLS modes beside HSL_HUE.
enum class ModeKind { kLane, kPerChannel, kHls };

const char* PixmanOperatorName(ModeKind kind);

struct KernelExport {
    std::string name;
    std::string family;  // MMX, plain, SSE, merge, brush
    ModeKind kind;
    bool threeInputs;  // merge and brush read three streams; the row blends two
    void (*run)(const Streams& streams, int32_t count);
};

// Every export of the export list that blends pixels, in its order.
const std::vector<KernelExport>& KernelExports();

}  // namespace bench
