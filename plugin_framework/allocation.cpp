#include "allocation.h"

#include <cstdlib>

namespace plugin {
namespace {
// Per thread, so a test that fails one thread's allocations leaves the others alone.
thread_local Allocator allocator = nullptr;
}  // namespace

void* AllocateBytes(std::size_t bytes) {
    const Allocator chosen = allocator;
    void* block = chosen != nullptr ? chosen(bytes) : std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void FreeBytes(void* block) noexcept {
    std::free(block);
}

void SetAllocatorForTesting(Allocator replacement) {
    allocator = replacement;
}

bool UsingDefaultAllocator() {
    return allocator == nullptr;
}

}  // namespace plugin
