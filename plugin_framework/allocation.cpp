#include "allocation.h"

#include <atomic>
#include <cstdlib>

namespace plugin {
namespace {
std::atomic<Allocator> allocator{nullptr};
}

void* AllocateBytes(std::size_t bytes) {
    const Allocator chosen = allocator.load();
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
