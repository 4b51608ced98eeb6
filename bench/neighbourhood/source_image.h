// The image every Rozadiv benchmark starts from.
#pragma once

#include <cstdint>

#include "straightforward_filters.h"

namespace rozadiv_bench {

constexpr int32_t kSide = 1024;
constexpr int64_t kPixels = int64_t{kSide} * kSide;

// 1024 x 1024 random RGBA pixels, drawn once.
const straightforward::Image& Source();

}  // namespace rozadiv_bench
