// The plain row kernels: the per-pixel blend operation of the mode with the table's weight for
// the source's alpha. The destination's alpha never changes.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "isa_namespace.h"
#include "row_weights.h"

namespace quillon::inline QUILLON_ISA {

template <class Mode>
struct PlainRow {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        const TableWeights weights{table};
        for (int32_t i = 0; i < count; ++i) {
            BlendPixel<Mode>(destination[i], source[i], weights(source[i]));
        }
    }
};

}  // namespace quillon::inline QUILLON_ISA
