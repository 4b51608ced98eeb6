// Every heap allocation of a plug-in goes through one function, so that a test can make it
// fail. A failure throws std::bad_alloc, which the Execute frame catches: the host's record
// still comes back as the interface says and every working buffer is freed by its owner.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace plugin {

using Allocator = void* (*)(std::size_t bytes);

// At least bytes bytes (suitably aligned for any type); throws std::bad_alloc.
void* AllocateBytes(std::size_t bytes);
void FreeBytes(void* block) noexcept;

// Test seam: the allocator behind AllocateBytes on the calling thread (each thread has its own,
// so a test can count or fail one run's allocations while others run); its blocks go to
// std::free. Null restores std::malloc.
void SetAllocatorForTesting(Allocator allocator);

// True while no allocator is set for testing.
bool UsingDefaultAllocator();

// The bytes of count Ts; std::bad_alloc when they do not fit in size_t.
template <typename T>
std::size_t ArrayBytes(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    return count * sizeof(T);
}

template <typename T>
T* AllocateArray(std::size_t count) {
    return static_cast<T*>(AllocateBytes(ArrayBytes<T>(count)));
}

// Defined with the kept blocks (block_keeping.h), which working buffers go through.
void* TakeWorkingBlock(std::size_t bytes);
void ReturnWorkingBlock(void* block, std::size_t bytes) noexcept;

template <typename T>
struct WorkingAllocator {
    using value_type = T;
    WorkingAllocator() = default;
    template <typename U>
    WorkingAllocator(const WorkingAllocator<U>&) {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(TakeWorkingBlock(ArrayBytes<T>(count)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        ReturnWorkingBlock(block, count * sizeof(T));
    }
    friend bool operator==(const WorkingAllocator&, const WorkingAllocator&) { return true; }
};

// The working buffer of a filter: one call long, freed (or kept for the next run) on every exit.
template <typename T>
using WorkingBuffer = std::vector<T, WorkingAllocator<T>>;

}  // namespace plugin
