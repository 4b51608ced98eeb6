// Where a row kernel takes each pixel's weight from: the host's OpacityTable, indexed by the
// source pixel's alpha, or one weight for the whole row.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA {

struct TableWeights {
    const int32_t* table;
    int32_t operator()(Pixel32 source) const { return table[AlphaOf(source)]; }
};

struct RowWeight {
    int32_t weight;
    int32_t operator()(Pixel32) const { return weight; }
};

}  // namespace quillon::inline QUILLON_ISA
