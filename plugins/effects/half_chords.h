// The half-chords of the sphere mapping's disc of radius R: how far the disc reaches across a
// column at offset i from the centre, R sin(acos(i / R)), and across a row at offset j,
// R cos(asin(j / R)), truncated. Where R^2 - i^2 is a perfect square the exact value may come
// out one lower, as the maths library rounds; both are accepted.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tamarind {

// A column or row that the disc does not reach.
constexpr int32_t kOutsideDisc = -1;

inline int32_t ColumnHalfChord(int32_t i, int32_t radius) {
    if (std::abs(i) > radius) return kOutsideDisc;
    return std::abs(static_cast<int32_t>(radius * std::sin(std::acos(double(i) / radius))));
}

inline int32_t RowHalfChord(int32_t j, int32_t radius) {
    if (std::abs(j) > radius) return kOutsideDisc;
    return std::abs(static_cast<int32_t>(radius * std::cos(std::asin(double(j) / radius))));
}

}  // namespace tamarind
