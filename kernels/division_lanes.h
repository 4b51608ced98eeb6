// Exact integer division in 16-bit lanes, with no division instruction and no floating point
// (so no host rounding mode or flush-to-zero setting can reach a result): a reciprocal multiply
// that lands on the quotient or one below it, and one correction step. Tests check every
// numerator against every divisor the kernels use.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "lanes16.h"

namespace quillon::inline QUILLON_ISA::lanes16 {

// Entry n is floor(65536 / n), held to 16 bits (65 535 for n = 1); entry 0 is never used. The
// divisors are looked up through n & 511, so any lane value stays inside the table. A plain
// array: nothing of it is a function that a unit built for another level could share.
struct ReciprocalTable {
    uint16_t entry[512];
};
inline constexpr ReciprocalTable kReciprocals = [] {
    ReciprocalTable reciprocals{};
    for (int n = 1; n < 512; ++n) reciprocals.entry[n] = uint16_t(n == 1 ? 65535 : 65536 / n);
    return reciprocals;
}();

// SSE2 has no gather: the divisors go through memory, one table look-up per lane.
template <class L>
inline typename L::V ReciprocalLanes(typename L::V divisors) {
    alignas(32) uint16_t index[L::kLanes];
    alignas(32) uint16_t reciprocal[L::kLanes];
    L::Store(index, divisors);
    for (int k = 0; k < L::kLanes; ++k) reciprocal[k] = kReciprocals.entry[index[k] & 511];
    return L::Load(reciprocal);
}

// x / n truncated, for 0 <= x < 2^16 and 1 <= n <= 511. With r = kReciprocals[n] <= 2^16 / n,
// q = (x * r) >> 16 is at most x / n, and x / n - x * r / 2^16 = x * (2^16 / n - r) / 2^16 is
// below x / 2^16 < 1 (the fraction dropped from r is below 1, and for n = 1 r falls 1 short),
// so q is the quotient or one less. Then x - q * n, exact in the lane as q * n <= x, is below
// 2n, and where it reaches n the quotient is q + 1.
template <class L>
inline typename L::V DivideLanes(typename L::V x, typename L::V n) {
    const auto q = L::MulHigh(x, ReciprocalLanes<L>(n));
    const auto rest = L::Sub(x, L::MulLow(q, n));
    const auto oneShort = L::Greater(rest, L::Sub(n, L::Set(1)));
    return L::Sub(q, oneShort);  // the mask is -1 where q was one short
}

// x / 60 truncated for every x < 2^16: 34 953 = ceil(2^21 / 60) exceeds 2^21 / 60 by 28 / 60,
// so x * 34 953 / 2^21 exceeds x / 60 by less than 2^16 * 28 / (60 * 2^21) < 1 / 60, which
// never carries x / 60 (whose fraction is at most 59 / 60) past the next integer.
template <class L>
inline typename L::V DivideBy60Lanes(typename L::V x) {
    return L::template ShiftRight<5>(L::MulHigh(x, L::Set(34953)));
}

// x / 255 truncated as (x + 1 + (x >> 8)) >> 8: equal for 0 <= x <= 65 534, and the sum stays
// below 2^16 for x <= 65 279.
template <class L>
inline typename L::V DivideBy255Lanes(typename L::V x) {
    const auto sum = L::Add(L::Add(x, L::Set(1)), L::template ShiftRight<8>(x));
    return L::template ShiftRight<8>(sum);
}

}  // namespace quillon::inline QUILLON_ISA::lanes16

#endif
