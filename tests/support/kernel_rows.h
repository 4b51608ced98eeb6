// Rows for the kernel tests and benchmarks: random pixels biased toward the byte values where
// the formulas branch or round, rows fenced by guard pixels a kernel must never write, and the
// OpacityTable a host builds for a layer and the masks of a merge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace quillon::testing {

// Where rounding and branches differ.
inline constexpr int kEdgeBytes[] = {0, 1, 127, 128, 254, 255};

// The table a host builds for a layer opacity: entry a = a * opacity / 255, rounded.
inline std::vector<int32_t> HostOpacityTable(int32_t opacity) {
    std::vector<int32_t> table(256);
    for (int32_t alpha = 0; alpha < 256; ++alpha) table[alpha] = (alpha * opacity + 127) / 255;
    return table;
}

// A merge mask byte: nonzero (1..255) for density percent of the pixels.
inline uint8_t RandomMaskByte(std::mt19937& random, int density) {
    return int(random() % 100) < density ? uint8_t(1 + random() % 255) : uint8_t{0};
}

// Half the bytes come from the edges, half are uniform; weights 0..256 with both ends well
// represented. Each suite keeps the way of drawing it was written with (and its own seed), so
// that its random cases stay the same ones.
class EdgeBiasedRows {
  public:
    enum class Draw { kModulo, kUniform };  // engine() % bound, or uniform_int_distribution
    struct Style {
        Draw draw;
        int edgeSide;     // the side of a coin toss that picks an edge byte
        int weightDie;    // a weight is 0 on face 0 of this die, 256 on face 1, else uniform
        bool alphaFirst;  // a pixel's bytes drawn alpha first, or blue first
    };
    // The row blend, arithmetic and pixhost tests.
    static constexpr Style kBlendSuiteStyle{Draw::kModulo, 1, 4, false};
    // The SSE and brush kernel tests.
    static constexpr Style kSseSuiteStyle{Draw::kUniform, 0, 6, true};

    EdgeBiasedRows(uint32_t seed, Style style) : engine_(seed), style_(style) {}

    int Below(int bound) {
        if (style_.draw == Draw::kModulo) return int(engine_() % uint32_t(bound));
        return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
    }
    int Byte() { return Below(2) == style_.edgeSide ? kEdgeBytes[Below(6)] : Below(256); }
    uint32_t Pixel() {
        uint32_t pixel = 0;
        for (int i = 0; i < 4; ++i) {
            const int shift = style_.alphaFirst ? 24 - 8 * i : 8 * i;
            pixel |= uint32_t(Byte()) << shift;
        }
        return pixel;
    }
    std::vector<uint32_t> Row(int32_t count) {
        std::vector<uint32_t> row(count);
        for (uint32_t& pixel : row) pixel = Pixel();
        return row;
    }
    int32_t Weight() {
        const int face = Below(style_.weightDie);
        if (face == 0) return 0;
        if (face == 1) return 256;
        return Below(257);
    }
    std::vector<int32_t> OpacityTable() {
        std::vector<int32_t> table(256);
        for (int32_t& entry : table) entry = Weight();
        return table;
    }

  private:
    std::mt19937 engine_;
    Style style_;
};

// A row with guard pixels on both sides that a kernel must never write.
class GuardedRow {
  public:
    static constexpr int kGuard = 8;
    static constexpr uint32_t kMarker = 0xA5C3E10F;

    explicit GuardedRow(const std::vector<uint32_t>& pixels, int guard = kGuard,
                        uint32_t marker = kMarker)
        : guard_(guard), marker_(marker), storage_(pixels.size() + 2 * guard, marker) {
        std::copy(pixels.begin(), pixels.end(), storage_.begin() + guard);
    }
    uint32_t* data() { return storage_.data() + guard_; }
    std::vector<uint32_t> Pixels() const {
        return {storage_.begin() + guard_, storage_.end() - guard_};
    }
    // The row with its guards, first guard first.
    const std::vector<uint32_t>& WithGuards() const { return storage_; }
    bool GuardsIntact() const {
        for (int i = 0; i < guard_; ++i) {
            if (storage_[i] != marker_ || storage_[storage_.size() - 1 - i] != marker_) {
                return false;
            }
        }
        return true;
    }

  private:
    int guard_;
    uint32_t marker_;
    std::vector<uint32_t> storage_;
};

}  // namespace quillon::testing
