// A sine of our own, accurate to well within kSineEstimateError, for deciding where a result
// that truncates the runtime's sine cannot depend on its value (see runtime_truncation.h).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "runtime_truncation.h"

namespace tamarind {

// Below this distance from the true sine lie both the estimate (whose series leave less than
// 1e-15, and rounding far less, for arguments of a few turns) and any runtime's value.
constexpr double kSineEstimateError = 1e-8;

namespace sine_detail {

// sin r = r (1 - r^2/3! + r^4/5! - ...) and cos r = 1 - r^2/2! + r^4/4! - ..., for |r| <= pi/4,
// where the first term left out is below 1e-16.
constexpr std::size_t kTerms = 9;

// (-1)^k / (2k + first)! for k = 0 .. kTerms - 1: first 1 for the sine, 0 for the cosine.
constexpr std::array<double, kTerms> SeriesCoefficients(int first) {
    std::array<double, kTerms> coefficients{};
    double term = 1;
    for (int n = 2; n <= first; ++n) term /= n;
    for (std::size_t k = 0; k < kTerms; ++k) {
        coefficients[k] = term;
        const int n = int(2 * k) + first;
        term = -term / double((n + 1) * (n + 2));
    }
    return coefficients;
}

inline constexpr std::array<double, kTerms> kSine = SeriesCoefficients(1);
inline constexpr std::array<double, kTerms> kCosine = SeriesCoefficients(0);

inline double Series(const std::array<double, kTerms>& coefficients, double square) {
    double sum = coefficients[kTerms - 1];
    for (std::size_t k = kTerms - 1; k-- > 0;) sum = sum * square + coefficients[k];
    return sum;
}

constexpr double kHalfPi = 1.5707963267948966;

}  // namespace sine_detail

// sin x for |x| up to a few turns: x less the nearest multiple of pi/2 (rounded half away from
// zero by a truncation, whatever the rounding mode), then the sine or the cosine of the
// remainder by the quarter turn it lies in.
inline double SineEstimate(double x) {
    using namespace sine_detail;
    const int32_t quarters = static_cast<int32_t>(x / kHalfPi + (x < 0 ? -0.5 : 0.5));
    const double r = x - quarters * kHalfPi;
    const double square = r * r;
    const int32_t quarter = quarters & 3;
    const double value = (quarter & 1) == 0 ? r * Series(kSine, square) : Series(kCosine, square);
    return quarter >= 2 ? -value : value;
}

// truncation(sin(x)) as the runtime's sine gives it, for a truncation that rises or falls with
// the sine and compares with ==; runtime() is the runtime's sin(x), asked only when needed.
template <typename Runtime, typename Truncation>
auto AtSine(double x, Runtime runtime, Truncation truncation) {
    return TruncationAtRuntimeValue(SineEstimate(x), kSineEstimateError, runtime, truncation);
}

}  // namespace tamarind
