#include "simd_level.h"

#include <atomic>

#include "processor_identification.h"

namespace quillon {
namespace {

#if defined(QUILLON_HAS_AVX2_UNITS)
constexpr bool kHasAvx2Units = true;
#else
constexpr bool kHasAvx2Units = false;
#endif
#if defined(__SSE2__)
constexpr bool kHasSse2Code = true;
#else
constexpr bool kHasSse2Code = false;
#endif

SimdLevel HighestSupportedLevel() {
    return SimdLevel(int(processor::FastestLevel(kHasAvx2Units, kHasSse2Code)));
}

// The level every kernel call reads. Constant-initialised, so it holds a value before any
// constructor runs; a relaxed atomic, so a kernel on any thread may read it while a test sets
// it. It is decided at load (below); a kernel called from another unit's load-time
// initialiser before that decides it itself, to the same value.
constexpr int kUndecided = -1;
constinit std::atomic<int> activeLevel{kUndecided};

int DecideLevel() {
    const int level = int(HighestSupportedLevel());
    activeLevel.store(level, std::memory_order_relaxed);
    return level;
}

[[maybe_unused]] const int decidedAtLoad = DecideLevel();

}  // namespace

SimdLevel ActiveSimdLevel() {
    const int level = activeLevel.load(std::memory_order_relaxed);
    return SimdLevel(level == kUndecided ? DecideLevel() : level);
}

std::vector<SimdLevel> SupportedSimdLevels() {
    std::vector<SimdLevel> levels;
    for (int level = 0; level <= int(HighestSupportedLevel()); ++level) {
        levels.push_back(SimdLevel(level));
    }
    return levels;
}

void ForceSimdLevelForTesting(SimdLevel level) {
    const SimdLevel highest = HighestSupportedLevel();
    activeLevel.store(int(level > highest ? highest : level), std::memory_order_relaxed);
}

const char* SimdLevelName(SimdLevel level) {
    switch (level) {
        case SimdLevel::kAvx2:
            return "avx2";
        case SimdLevel::kSse2:
            return "sse2";
        case SimdLevel::kScalar:
            break;
    }
    return "scalar";
}

}  // namespace quillon
