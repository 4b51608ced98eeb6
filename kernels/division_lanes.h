// Exact integer division in 16-bit lanes, whatever floating-point state the host leaves in
// MXCSR. Tests check every numerator against every divisor the kernels use, under every such
// state.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "lanes16.h"

namespace quillon::inline QUILLON_ISA::lanes16 {

// x / n truncated for 0 <= x < 2^16 and 1 <= n <= 255, through one single-precision division
// per 32-bit lane, exact in every rounding mode: x and n convert exactly; where n divides x the
// quotient k is exact, and otherwise x / n lies at least 1 / n > 2^-8 below k + 1, while the
// float k + 1 - 2^-8 (k + 1 <= 2^16) lies between them, so even an upward rounding stays below
// k + 1 and truncating gives k. No operand is a denormal, nothing divides by zero, and only the
// inexact flag, which hosts leave masked, can be raised. Quotients above 32 767 come back as
// 32 767. Two of these per pixel cost less than the dozen steps of a long division, and hold
// fewer values in the registers (of which i686 has eight).
template <class L>
inline typename L::V FloatQuotientLanes(typename L::V x, typename L::V n) {
    const typename L::V zero = L::Zero();
    return L::Pack(L::Quotient32(L::ZipLow(x, zero), L::ZipLow(n, zero)),
                   L::Quotient32(L::ZipHigh(x, zero), L::ZipHigh(n, zero)));
}

// x / 60 truncated for every x < 2^16: 34 953 = ceil(2^21 / 60) exceeds 2^21 / 60 by 28 / 60,
// so x * 34 953 / 2^21 exceeds x / 60 by less than 2^16 * 28 / (60 * 2^21) < 1 / 60, which
// never carries x / 60 (whose fraction is at most 59 / 60) past the next integer.
template <class L>
inline typename L::V DivideBy60Lanes(typename L::V x) {
    return L::template ShiftRight<5>(L::MulHigh(x, L::template Constant<34953>()));
}

// x / 255 truncated as (x + 1 + (x >> 8)) >> 8: equal for 0 <= x <= 65 534, and the sum stays
// below 2^16 for x <= 65 279.
template <class L>
inline typename L::V DivideBy255Lanes(typename L::V x) {
    const auto sum = L::Add(L::Add(x, L::template Constant<1>()), L::template ShiftRight<8>(x));
    return L::template ShiftRight<8>(sum);
}

}  // namespace quillon::inline QUILLON_ISA::lanes16

#endif
