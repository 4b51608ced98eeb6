// Unsigned 32-bit division by a divisor that stays the same for many dividends, as one
// multiplication and two shifts: with l = ceil(log2 d) and m = floor(2^32 (2^l - d) / d) + 1,
// t = (m * n) >> 32 gives n / d = (t + ((n - t) >> min(l, 1))) >> max(l - 1, 0), truncated,
// for every n and every d >= 1 (Granlund and Montgomery's method for invariant divisors). A
// division instruction takes several times as long, on i686 as on x86-64.
#pragma once

#include <cstdint>

namespace rozadiv {

class ExactDivider {
  public:
    explicit ExactDivider(uint32_t divisor) {
        int32_t log = 0;  // ceil(log2 divisor)
        while ((uint64_t{1} << log) < divisor) ++log;
        const uint64_t above = (uint64_t{1} << log) - divisor;  // below divisor, so m fits
        multiplier_ = uint32_t((above << 32) / divisor + 1);
        firstShift_ = log < 1 ? log : 1;
        secondShift_ = log > 0 ? log - 1 : 0;
    }

    uint32_t Divide(uint32_t dividend) const {
        const auto high = uint32_t((uint64_t{multiplier_} * dividend) >> 32);
        return (high + ((dividend - high) >> firstShift_)) >> secondShift_;
    }

  private:
    uint32_t multiplier_;
    int32_t firstShift_;
    int32_t secondShift_;
};

}  // namespace rozadiv
