#include "vector_path.h"

namespace rozadiv {
namespace {
VectorPath active = ROZADIV_HAS_SSE2 ? VectorPath::kSse2 : VectorPath::kScalar;
}

VectorPath ActiveVectorPath() {
    return active;
}

std::vector<VectorPath> SupportedVectorPaths() {
    if (ROZADIV_HAS_SSE2) return {VectorPath::kScalar, VectorPath::kSse2};
    return {VectorPath::kScalar};
}

void ForceVectorPathForTesting(VectorPath path) {
    active = path;
}

const char* VectorPathName(VectorPath path) {
    return path == VectorPath::kSse2 ? "SSE2" : "scalar";
}

}  // namespace rozadiv
