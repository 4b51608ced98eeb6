// An arc cosine of our own, accurate to well within kArcCosineEstimateError, for deciding where
// a result that truncates the runtime's arc cosine cannot depend on its value (see
// runtime_truncation.h). Results stay the runtime's wherever they depend on its last bits.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "runtime_truncation.h"

namespace tamarind {

// Below this distance from the true arc cosine lie both the estimate (whose series leaves
// less than 2e-10, and rounding far less) and any runtime's value (within a few units in the
// last place), with a hundredfold to spare.
constexpr double kArcCosineEstimateError = 1e-8;

namespace arc_cosine_detail {

// asin(s) = s (c0 + c1 s^2 + c2 s^4 + ...), c_k = (2k)! / (4^k (k!)^2 (2k + 1)): all terms
// positive and falling, so for s <= 1/2 the terms past the last kept one add up to less than
// 4/3 of the first of them, c13 / 2^27 < 5e-11.
constexpr std::size_t kTerms = 13;

constexpr std::array<double, kTerms> SeriesCoefficients() {
    std::array<double, kTerms> coefficients{};
    double central = 1;  // (2k)! / (4^k (k!)^2)
    for (std::size_t k = 0; k < kTerms; ++k) {
        coefficients[k] = central / double(2 * k + 1);
        central = central * double(2 * k + 1) / double(2 * k + 2);
    }
    return coefficients;
}

inline constexpr std::array<double, kTerms> kCoefficients = SeriesCoefficients();

// asin(s) for |s| <= 1/2. The series in u = s^2 is summed by pairs, then pairs of pairs
// (with u^2, u^4 and u^8): four multiplies deep where term by term was twelve, each waiting
// on the last. Every term is positive, so either order rounds within a few units in the
// last place, far inside the error the estimate is used with.
inline double SmallArcSine(double s) {
    static_assert(kTerms == 13);
    const auto& c = kCoefficients;
    const double u = s * s, u2 = u * u, u4 = u2 * u2, u8 = u4 * u4;
    const double low = (c[0] + c[1] * u) + (c[2] + c[3] * u) * u2 +
                       ((c[4] + c[5] * u) + (c[6] + c[7] * u) * u2) * u4;
    const double high = (c[8] + c[9] * u) + (c[10] + c[11] * u) * u2 + c[12] * u4;
    return s * (low + high * u8);
}

constexpr double kHalfPi = 1.5707963267948966;

}  // namespace arc_cosine_detail

// acos(z) for z in [-1, 1]: pi/2 - asin(z) in the middle, and towards the ends the half-angle
// forms acos(z) = 2 asin(sqrt((1 - z) / 2)) and pi - 2 asin(sqrt((1 + z) / 2)), which keep the
// series' argument at or below 1/2.
inline double ArcCosineEstimate(double z) {
    using namespace arc_cosine_detail;
    const double magnitude = std::fabs(z);
    if (magnitude <= 0.5) return kHalfPi - SmallArcSine(z);
    const double half = 2 * SmallArcSine(std::sqrt((1 - magnitude) * 0.5));
    return z > 0 ? half : 2 * kHalfPi - half;
}

// truncation(acos(cosine)) as the runtime's arc cosine gives it, for a truncation that rises or
// falls with the angle and compares with ==.
template <typename Truncation>
auto AtArcCosine(double cosine, Truncation truncation) {
    return TruncationAtRuntimeValue(
        ArcCosineEstimate(cosine), kArcCosineEstimateError, [cosine] { return std::acos(cosine); },
        truncation);
}

}  // namespace tamarind
