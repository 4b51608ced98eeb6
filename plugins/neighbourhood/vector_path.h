// Which instruction set the window sums run on. SSE2 wherever the compiler targets it (every
// x86-64 and our i686 build); other processors have the scalar path only. Tests force each
// path in turn so that the vector path is checked against the scalar one.
#pragma once

#include <vector>

#if defined(__SSE2__)
#define ROZADIV_HAS_SSE2 1
#else
#define ROZADIV_HAS_SSE2 0
#endif

namespace rozadiv {

enum class VectorPath : int { kScalar = 0, kSse2 = 1 };

VectorPath ActiveVectorPath();

// The paths compiled in, scalar first.
std::vector<VectorPath> SupportedVectorPaths();

// Test seam: run on this path until the next call.
void ForceVectorPathForTesting(VectorPath path);

const char* VectorPathName(VectorPath path);

}  // namespace rozadiv
