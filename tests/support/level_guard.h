// Restores the kernel level that was active when it was made (the processor's own, unless a
// test forced another); made with a level, runs the kernels at that level meanwhile.
#pragma once

#include "simd_level.h"

namespace quillon::testing {

class LevelGuard {
  public:
    LevelGuard() : saved_(ActiveSimdLevel()) {}
    explicit LevelGuard(SimdLevel level) : LevelGuard() { ForceSimdLevelForTesting(level); }
    ~LevelGuard() { ForceSimdLevelForTesting(saved_); }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

  private:
    SimdLevel saved_;
};

}  // namespace quillon::testing
