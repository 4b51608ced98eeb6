// The half-chords of the sphere mapping's disc of radius R: how far the disc reaches across a
// column at offset i from the centre, R sin(acos(i / R)), and across a row at offset j,
// R cos(asin(j / R)), truncated. Where R^2 - i^2 is a perfect square the exact value may come
// out one lower, as the maths library rounds; both are accepted.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runtime_truncation.h"

namespace tamarind {

// A column or row that the disc does not reach.
constexpr int32_t kOutsideDisc = -1;

namespace half_chord_detail {

// Both compositions are R sqrt(1 - q^2) for q = i / R, within a few units in the last place
// relative to it; so is R sqrt((1 - q)(1 + q)), whose factors are exact or nearly so even at
// the disc's edge. A relative 1e-12 holds both with a hundredfold to spare, so wherever the
// truncation is the same across it the runtime's sine and arc cosine are not asked (on Win32
// they are x87 code, and the two tables were a sixtieth of the sphere's run).
constexpr double kRelativeError = 1e-12;

inline int32_t Truncated(double chord) {
    return std::abs(static_cast<int32_t>(chord));
}

template <typename Runtime>
int32_t HalfChord(int32_t offset, int32_t radius, Runtime runtime) {
    if (std::abs(offset) > radius) return kOutsideDisc;
    const double q = double(offset) / radius;
    const double estimate = radius * std::sqrt((1 - q) * (1 + q));
    return TruncationAtRuntimeValue(
        estimate, radius * kRelativeError, [&] { return radius * runtime(q); }, Truncated);
}

}  // namespace half_chord_detail

inline int32_t ColumnHalfChord(int32_t i, int32_t radius) {
    return half_chord_detail::HalfChord(i, radius, [](double q) { return std::sin(std::acos(q)); });
}

inline int32_t RowHalfChord(int32_t j, int32_t radius) {
    return half_chord_detail::HalfChord(j, radius, [](double q) { return std::cos(std::asin(q)); });
}

}  // namespace tamarind
