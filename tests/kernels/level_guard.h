// Restores the processor's own kernel level when a test that forced one ends.
#pragma once

#include "simd_level.h"

namespace quillon::testing {

class LevelGuard {
public:
    LevelGuard() : saved_(ActiveSimdLevel()) {}
    ~LevelGuard() { ForceSimdLevelForTesting(saved_); }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

private:
    SimdLevel saved_;
};

}  // namespace quillon::testing
