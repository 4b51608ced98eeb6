// Exact integer division in 16-bit lanes, with no division instruction and no floating point
// (so no host rounding mode or flush-to-zero setting can reach a result). Tests check every
// numerator against every divisor the kernels use.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "lanes16.h"

namespace quillon::inline QUILLON_ISA::lanes16 {

// x / n truncated where the quotient is known to stay below 2^kBits (x < 2^kBits * n) and
// n * 2^(kBits - 1) < 2^16: long division, one quotient bit a step from the top, all in
// registers. Each step takes n * 2^k off the rest where it fits, as the unsigned minimum of the
// rest and the rest less n * 2^k: where it does not fit that difference wraps above the rest
// (n * 2^k being below 2^16), so x may use all 16 bits. The rest stays as it was exactly where
// the bit is 0; those bits are gathered as -1s, which sum to the quotient less 2^kBits - 1.
// The kernels' quotients are small (a hue sector's 0..60, a saturation's 0..255), which makes
// these few steps cheaper than fetching a reciprocal for each lane.
template <int kBits, class L>
inline typename L::V LongDivideLanes(typename L::V x, typename L::V n) {
    static_assert(kBits >= 1 && kBits <= 16);
    typename L::V rest = x, zeroBits = L::Zero();
    typename L::V step = L::template ShiftLeft<kBits - 1>(n);
#pragma GCC unroll 16
    for (int bit = kBits - 1; bit >= 0; --bit) {
        const typename L::V reduced = L::MinUnsigned(rest, L::Sub(rest, step));
        zeroBits = L::Add(L::Add(zeroBits, zeroBits), L::Equal(reduced, rest));
        rest = reduced;
        step = L::template ShiftRight<1>(step);
    }
    return L::Add(zeroBits, L::Set((1 << kBits) - 1));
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
