// How much of a brush dab lands on a layer pixel: the coverage m (the mask value scaled by the
// strength), the pixel's new alpha a' and the weight w by which its colour moves toward the
// paint. The alpha grows by the part of the coverage that falls on the uncovered share of the
// pixel; the weight is the coverage relative to the new alpha.
#pragma once

#include <cstdint>

#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA {

struct Coverage {
    int alpha;   // a', 0..255
    int weight;  // w, 0..256
};

// m = trunc(v * strength / 256) with the product in signed 32 bits (wrapping as the register
// does). The host keeps m within 0..256; a value outside it is taken as the nearest bound, since
// a negative m could make the divisor a' + 1 zero and a larger one overflows alpha and weight.
constexpr int CoverageOfMask(int32_t maskValue, int32_t strength) {
    const auto product =
        static_cast<int32_t>(static_cast<uint32_t>(maskValue) * static_cast<uint32_t>(strength));
    const int32_t coverage = product / 256;
    return coverage < 0 ? 0 : coverage > 256 ? 256 : coverage;
}

// a' = a + (255 - a) * m / 256 rounded with +127; the sum is not negative, so >> 8 divides.
constexpr int NewAlpha(int alpha, int coverage) {
    return alpha + (((255 - alpha) * coverage + 127) >> 8);
}

// w = 256 * m / (a' + 1).
constexpr Coverage CoverageOf(int alpha, int32_t maskValue, int32_t strength) {
    const int m = CoverageOfMask(maskValue, strength);
    const int newAlpha = NewAlpha(alpha, m);
    return {newAlpha, 256 * m / (newAlpha + 1)};
}

}  // namespace quillon::inline QUILLON_ISA
