// How Execute turns the host's ParamValues into each filter's arguments: degrees to radians,
// per mille to fractions, low bytes for colours. Products run in double, left to right, with
// the ten-decimal pi the geometric filters share. Each returns the arguments in the order the
// filter function takes them after the Surface.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>

namespace tamarind {

constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.283185307;

// Three bytes in pixel order: blue, green, red.
using ColourKey = std::array<uint8_t, 3>;

constexpr uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

// Vertical and horizontal rotation: angle in radians, distortion as a fraction.
constexpr std::tuple<double, double> RotationArguments(const int32_t* p) {
    return {p[0] * (1.0 / 180) * kPi, p[1] * 0.001};
}

// Colour to transparent: p0 red, p1 green, p2 blue, p3 tolerance, each its low byte.
constexpr std::tuple<ColourKey, uint8_t> ColourKeyArguments(const int32_t* p) {
    return {ColourKey{LowByte(p[2]), LowByte(p[1]), LowByte(p[0])}, LowByte(p[3])};
}

// Drop shadow: the dialog's angle turned around (0 becomes 359 degrees), in radians; distance;
// density byte; blur. The difference is taken in double, where no value can overflow.
constexpr std::tuple<double, int32_t, uint8_t, int32_t> DropShadowArguments(const int32_t* p) {
    return {(359.0 - p[0]) * (1.0 / 360) * kTwoPi, p[1], LowByte(p[2]), p[3]};
}

// Screen tone: dither only for exactly 1; dither level.
constexpr std::tuple<bool, int32_t> ToneArguments(const int32_t* p) {
    return {p[0] == 1, p[1]};
}

constexpr std::tuple<int32_t> FirstValue(const int32_t* p) {
    return {p[0]};
}

constexpr std::tuple<int32_t, int32_t> FirstTwoValues(const int32_t* p) {
    return {p[0], p[1]};
}

// Wavelet_NR takes one int that is always 0, whatever was given.
constexpr std::tuple<int32_t> WaveletArguments(const int32_t*) {
    return {0};
}

}  // namespace tamarind
