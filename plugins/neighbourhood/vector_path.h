// Which instruction set the filters' hot loops run on. SSE2 wherever the compiler targets it
// (every x86-64 and our i686 build), AVX2 on top where the build compiles its translation units
// (x86 only) and the processor and operating system run it; other processors have the scalar
// path only. The path is chosen when the plug-in loads; tests force each path in turn so that
// every vector path is checked against the scalar one.
#pragma once

#include <vector>

#if defined(__SSE2__)
#define ROZADIV_HAS_SSE2 1
#else
#define ROZADIV_HAS_SSE2 0
#endif

// Set by the build where the *_avx2.cpp units are compiled with -mavx2.
#ifndef ROZADIV_HAS_AVX2
#define ROZADIV_HAS_AVX2 0
#endif

namespace rozadiv {

enum class VectorPath : int { kScalar = 0, kSse2 = 1, kAvx2 = 2 };

VectorPath ActiveVectorPath();

// The paths compiled in and supported by this processor, scalar first.
std::vector<VectorPath> SupportedVectorPaths();

// Test seam: run on this path until the next call.
void ForceVectorPathForTesting(VectorPath path);

const char* VectorPathName(VectorPath path);

}  // namespace rozadiv
