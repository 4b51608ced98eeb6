// Rozadiv's filter indexes: slot order of its catalogue. Every slot is listed; a name that
// matches none has the index kSlotCount, which runs nothing.
#pragma once

#include <cstdint>

namespace rozadiv {

enum FilterIndex : int32_t {
    kEightNeighbourFilter = 0,
    kMeanFilter = 1,
    kBlur = 2,
    kAlphaChannelBlur = 3,
    kBleed = 4,
};

constexpr int32_t kSlotCount = 5;

}  // namespace rozadiv
