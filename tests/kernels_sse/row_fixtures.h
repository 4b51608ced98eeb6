// What the SSE and brush kernel tests share: rows of random pixels biased toward the values
// where the formulas branch or round, rows fenced by guard pixels, the counts that exercise
// pairs and tails, and a loop over every instruction-set level this processor runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "blend_arithmetic.h"
#include "simd_level.h"

namespace quillon::testing {

// Empty rows, lone tails, one and two pairs with and without a tail, and long rows of both
// parities, so that the vector loop's groups of four and its leftover pair all occur.
inline const std::vector<int32_t> kRowCounts = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,  10,
                                                11, 15, 16, 17, 31, 64, 99, 128, 255, 300};

class RandomRows {
  public:
    explicit RandomRows(uint32_t seed) : generator_(seed) {}

    // Half the bytes come from the edges (0, 1, 127, 128, 254, 255), half are uniform.
    int Byte() {
        static constexpr int kEdges[] = {0, 1, 127, 128, 254, 255};
        if (Below(2) == 0) return kEdges[Below(6)];
        return Below(256);
    }
    Pixel32 Pixel() { return MakePixel(Byte(), Byte(), Byte(), Byte()); }
    std::vector<Pixel32> Pixels(int32_t count) {
        std::vector<Pixel32> row(count);
        for (Pixel32& pixel : row) pixel = Pixel();
        return row;
    }
    // A weight 0..256, a third of them at the ends.
    int32_t Weight() {
        const int pick = Below(6);
        if (pick == 0) return 0;
        if (pick == 1) return 256;
        return Below(257);
    }
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(generator_); }

  private:
    std::mt19937 generator_;
};

// A row with guard pixels on both sides that a kernel must never write.
class GuardedRow {
  public:
    static constexpr int kGuard = 8;
    static constexpr Pixel32 kMarker = 0xA5C3E10F;

    explicit GuardedRow(const std::vector<Pixel32>& pixels)
        : storage_(pixels.size() + 2 * kGuard, kMarker) {
        std::copy(pixels.begin(), pixels.end(), storage_.begin() + kGuard);
    }
    Pixel32* data() { return storage_.data() + kGuard; }
    std::vector<Pixel32> Pixels() const {
        return {storage_.begin() + kGuard, storage_.end() - kGuard};
    }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i) {
            if (storage_[i] != kMarker || storage_[storage_.size() - 1 - i] != kMarker) {
                return false;
            }
        }
        return true;
    }

  private:
    std::vector<Pixel32> storage_;
};

// Runs the body once at every level compiled in and supported here, then restores the highest.
template <class Body>
void ForEachSimdLevel(Body body) {
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    for (SimdLevel level : levels) {
        SCOPED_TRACE(SimdLevelName(level));
        ForceSimdLevelForTesting(level);
        body();
    }
    ForceSimdLevelForTesting(levels.back());
}

}  // namespace quillon::testing
