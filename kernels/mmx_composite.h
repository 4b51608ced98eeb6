// The MMX family's composite kernels: the mode's colour of each pixel, with the source's alpha
// (so the weights stay those of the source), then the Normal kernel mixes it onto the
// destination. The row goes in chunks through a small buffer on the stack, so the colours are
// still in L1 when the mix reads them and every call owns its buffer: any number of composite
// kernels may run at once on different rows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "blend_arithmetic.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "mmx_direct.h"

namespace quillon::inline QUILLON_ISA {

// 1 KiB of colours: far inside L1, and long enough that the Normal pass runs whole vector
// groups.
inline constexpr int32_t kCompositeChunkPixels = 256;

template <class Mode>
struct MmxComposite {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        Pixel32 colours[kCompositeChunkPixels];
        // done + n never passes count, so the counter cannot overflow on the longest rows.
        for (int32_t done = 0, n = 0; done < count; done += n) {
            n = std::min(count - done, kCompositeChunkPixels);
            // Each chunk's colours are taken before its pixels are written, so the source may be
            // the destination row itself.
            BlendedColours<Mode>(destination + done, source + done, colours, n, kAlphaMask);
            MmxDirect<mmx::Normal>::Run(destination + done, colours, n, table);
        }
    }
};

}  // namespace quillon::inline QUILLON_ISA
