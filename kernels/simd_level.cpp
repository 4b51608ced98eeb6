#include "simd_level.h"

#include "cpu_features.h"

namespace quillon {
namespace {

SimdLevel HighestSupportedLevel() {
#if defined(__SSE2__)
    if (FeatureBits(ReadCpuIdWords()) & kSse2) return SimdLevel::kSse2;
#endif
    return SimdLevel::kScalar;
}

SimdLevel& CurrentLevel() {
    static SimdLevel level = HighestSupportedLevel();
    return level;
}

}  // namespace

SimdLevel ActiveSimdLevel() {
    return CurrentLevel();
}

std::vector<SimdLevel> SupportedSimdLevels() {
    std::vector<SimdLevel> levels{SimdLevel::kScalar};
    if (HighestSupportedLevel() >= SimdLevel::kSse2) levels.push_back(SimdLevel::kSse2);
    return levels;
}

void ForceSimdLevelForTesting(SimdLevel level) {
    CurrentLevel() = level;
}

const char* SimdLevelName(SimdLevel level) {
    return level == SimdLevel::kSse2 ? "sse2" : "scalar";
}

}  // namespace quillon
