// How Execute turns the host's ParamValues into each filter's arguments, in the order the
// filter function takes them after the Surface.
#pragma once

#include <cstdint>
#include <tuple>

namespace rozadiv {

// The order position of the eight-neighbour filter, or the blur's region size.
constexpr std::tuple<int32_t> FirstValue(const int32_t* p) {
    return {p[0]};
}

// Bleed: the low byte of p0 as the opacity, p1 as the size.
constexpr std::tuple<uint8_t, int32_t> BleedArguments(const int32_t* p) {
    return {static_cast<uint8_t>(p[0] & 0xFF), p[1]};
}

}  // namespace rozadiv
