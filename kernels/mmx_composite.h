// The MMX family's composite kernels: the mode's colour of every pixel goes into the process-wide
// scratch row (with the source's alpha, so the weights stay those of the source), and the Normal
// kernel then mixes the scratch row onto the destination.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "mmx_direct.h"
#include "scratch_row.h"

namespace quillon::inline QUILLON_ISA {

template <class Mode>
struct MmxComposite {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        if (count <= 0) return;
        // The composite kernels ask for count + 16 pixels; a failure leaves the row unchanged.
        Pixel32* scratch = ScratchRow::Instance().Acquire(int64_t{count} + 16);
        if (scratch == nullptr) return;
        BlendedColours<Mode>(destination, source, scratch, count, kAlphaMask);
        MmxDirect<mmx::Normal>::Run(destination, scratch, count, table);
    }
};

}  // namespace quillon::inline QUILLON_ISA
