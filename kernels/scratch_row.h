// The process-wide row buffer of the composite kernels. It only grows, its contents mean nothing
// between calls, and it is released when the library is unloaded. It has no lock: the host runs
// one composite kernel at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blend_arithmetic.h"

namespace quillon {

class ScratchRow {
  public:
    using Allocator = void* (*)(std::size_t bytes);

    ~ScratchRow();

    // A buffer of at least n pixels, or null when it cannot be had (out of memory, or a byte size
    // that does not fit in 32 bits). A growth first releases the old buffer, so after a failure
    // the row holds nothing and the next call allocates afresh.
    Pixel32* Acquire(int64_t n);

    int32_t Capacity() const { return capacity_; }

    static ScratchRow& Instance();

    // Test seam: the allocator behind every growth (null restores the default).
    static void SetAllocatorForTesting(Allocator allocator);

  private:
    void Release();

    int32_t capacity_ = 0;
    Pixel32* buffer_ = nullptr;
};

}  // namespace quillon
