// Which instruction set the kernels run on. The level is chosen once from the processor, when
// the library is loaded, below the QUILLON_SIMD_LEVEL setting where the environment has one;
// tests force each level in turn so that every vector path is checked against the scalar one.
#pragma once

#include <vector>

namespace quillon {

enum class SimdLevel : int { kScalar = 0, kSse2 = 1, kAvx2 = 2 };

SimdLevel ActiveSimdLevel();

// The levels compiled in and supported by this processor, lowest first.
std::vector<SimdLevel> SupportedSimdLevels();

// Test seam: run every kernel at this level until the next call. A level the processor cannot
// run is lowered to the highest one it can.
void ForceSimdLevelForTesting(SimdLevel level);

const char* SimdLevelName(SimdLevel level);

}  // namespace quillon
