#include "blur_weights.h"

namespace rozadiv {

BlurWeights::BlurWeights(int32_t radius)
    : radius_(radius),
      side_(2 * radius + 1),
      weights_(std::size_t(side_) * side_),
      prefix_(std::size_t(side_ + 1) * (side_ + 1), 0),
      pairs_(std::size_t(radius + 1) * (radius + 1)) {
    const double twiceRadiusSquared = 2.0 * radius * radius;
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        for (int32_t dx = -radius; dx <= radius; ++dx) {
            const double share = (twiceRadiusSquared - dx * dx - dy * dy) / twiceRadiusSquared;
            weights_[std::size_t(dy + radius) * side_ + (dx + radius)] =
                static_cast<int32_t>(100 * (share * share));
        }
    }
    for (int32_t row = 1; row <= side_; ++row) {
        for (int32_t column = 1; column <= side_; ++column) {
            prefix_[std::size_t(row) * (side_ + 1) + column] =
                uint32_t(weights_[std::size_t(row - 1) * side_ + (column - 1)]) +
                Prefix(column - 1, row) + Prefix(column, row - 1) - Prefix(column - 1, row - 1);
        }
    }
    for (int32_t dy = 0; dy <= radius; ++dy) {
        for (int32_t j = 0; j < PairCount(); ++j) {
            const int32_t dx = 2 * j - radius;
            const int16_t first = static_cast<int16_t>(At(dx, dy));
            const int16_t second = static_cast<int16_t>(dx + 1 <= radius ? At(dx + 1, dy) : 0);
            PairCell& cell = pairs_[std::size_t(dy) * PairCount() + j];
            for (int channel = 0; channel < 4; ++channel) {
                cell.lanes[2 * channel] = first;
                cell.lanes[2 * channel + 1] = second;
            }
        }
    }
}

uint32_t BlurWeights::Total(int32_t dxFirst, int32_t dxLast, int32_t dyFirst,
                            int32_t dyLast) const {
    const int32_t left = dxFirst + radius_, right = dxLast + radius_ + 1;
    const int32_t top = dyFirst + radius_, bottom = dyLast + radius_ + 1;
    return Prefix(right, bottom) - Prefix(left, bottom) - Prefix(right, top) + Prefix(left, top);
}

}  // namespace rozadiv
