#include "vector_path.h"

#include <atomic>

#include "processor_identification.h"

namespace rozadiv {
namespace {

// The processor's fastest path that this build has code for, below the level setting.
VectorPath FastestSupportedPath() {
    return VectorPath(int(processor::FastestLevel(ROZADIV_HAS_AVX2, ROZADIV_HAS_SSE2)));
}

// Chosen while the plug-in loads. Relaxed: a filter reads it once per run, and only the test
// seam ever changes it.
std::atomic<VectorPath> active{FastestSupportedPath()};

}  // namespace

VectorPath ActiveVectorPath() {
    return active.load(std::memory_order_relaxed);
}

std::vector<VectorPath> SupportedVectorPaths() {
    std::vector<VectorPath> paths{VectorPath::kScalar};
    const VectorPath fastest = FastestSupportedPath();
    if (fastest >= VectorPath::kSse2) paths.push_back(VectorPath::kSse2);
    if (fastest >= VectorPath::kAvx2) paths.push_back(VectorPath::kAvx2);
    return paths;
}

void ForceVectorPathForTesting(VectorPath path) {
    active.store(path, std::memory_order_relaxed);
}

const char* VectorPathName(VectorPath path) {
    switch (path) {
        case VectorPath::kAvx2:
            return "AVX2";
        case VectorPath::kSse2:
            return "SSE2";
        case VectorPath::kScalar:
            break;
    }
    return "scalar";
}

}  // namespace rozadiv
