// BlurWeights: the (2r + 1) x (2r + 1) weights of the blur window, row-major by dy then dx,
// each 100 * ((2r^2 - dx^2 - dy^2) / (2r^2))^2 in double, truncated: 100 at the centre, 0 at the
// corners. Built once per call, with what the window sums need beside it: the total weight of
// any part of the window (for borders) and the weights as pair cells for the multiply-add.
#pragma once

#include <cstddef>
#include <cstdint>

#include "allocation.h"

namespace rozadiv {

// Sixteen-bit lanes, as a multiply-add of eight pairs takes them (loaded unaligned: the
// working allocator promises no more than the C runtime does).
struct PairCell {
    int16_t lanes[8];
};

class BlurWeights {
  public:
    // r >= 1; the caller keeps (2r + 1)^2 * 100 * 255.5 within 32 bits (see MaxBlurRadius).
    explicit BlurWeights(int32_t radius);

    int32_t Radius() const { return radius_; }
    int32_t Side() const { return side_; }
    int32_t At(int32_t dx, int32_t dy) const {
        return weights_[std::size_t(dy + radius_) * side_ + (dx + radius_)];
    }

    // The weights of rows dy and -dy (the window is symmetric) as PairCount() cells: cell j
    // holds (w(2j - r), w(2j + 1 - r)) for each of the four channels, the weight beyond the
    // window's right edge 0.
    const PairCell* PairRow(int32_t dy) const {
        return pairs_.data() + std::size_t(dy < 0 ? -dy : dy) * PairCount();
    }
    int32_t PairCount() const { return radius_ + 1; }

    // The sum of the weights of rows dyFirst..dyLast and columns dxFirst..dxLast.
    uint32_t Total(int32_t dxFirst, int32_t dxLast, int32_t dyFirst, int32_t dyLast) const;

  private:
    uint32_t Prefix(int32_t column, int32_t row) const {
        return prefix_[std::size_t(row) * (side_ + 1) + column];
    }

    int32_t radius_;
    int32_t side_;
    plugin::WorkingBuffer<int32_t> weights_;
    plugin::WorkingBuffer<uint32_t> prefix_;  // summed-area table, (side + 1)^2
    plugin::WorkingBuffer<PairCell> pairs_;   // rows dy = 0 .. r
};

// The largest radius whose window sums, (sum + T / 2) with every channel at 255, stay within
// 32 bits unsigned: the sums and the division are 32-bit, so a larger window cannot be blurred.
constexpr int32_t MaxBlurRadius() {
    int32_t radius = 1;
    for (;;) {
        const uint64_t side = 2 * uint64_t(radius + 1) + 1;
        const uint64_t total = 100 * side * side;
        if (255 * total + total / 2 > 0xFFFFFFFFu) return radius;
        ++radius;
    }
}

}  // namespace rozadiv
