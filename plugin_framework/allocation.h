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

template <typename T>
T* AllocateArray(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateBytes(count * sizeof(T)));
}

template <typename T>
struct WorkingAllocator {
    using value_type = T;
    WorkingAllocator() = default;
    template <typename U>
    WorkingAllocator(const WorkingAllocator<U>&) {}
    T* allocate(std::size_t count) { return AllocateArray<T>(count); }
    void deallocate(T* block, std::size_t) noexcept { FreeBytes(block); }
    friend bool operator==(const WorkingAllocator&, const WorkingAllocator&) { return true; }
};

// The working buffer of a filter: one call long, freed on every exit.
template <typename T>
using WorkingBuffer = std::vector<T, WorkingAllocator<T>>;

}  // namespace plugin
