// Large working buffers outlive their run, kept for the next one. On Windows the heap takes
// every block above about half a megabyte straight from the system and gives it back when it
// is freed, so each run paid a fresh page fault for every 4 KiB of its whole-image buffers
// (glibc's heap keeps such blocks after the first free, so Linux never did). A plug-in keeps
// at most two blocks of 64 KiB to 16 MiB, 32 MiB in all, until it is unloaded. Only the
// default allocator hands kept blocks out: an allocator set for a test sees every request.
#pragma once

#include <cstddef>

namespace plugin {

constexpr std::size_t kSmallestKeptBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestKeptBlock = std::size_t{16} << 20;

// At least bytes bytes: a kept block of bytes up to twice that when there is one, else
// AllocateBytes (std::bad_alloc when it fails).
void* TakeWorkingBlock(std::size_t bytes);

// Keeps the block of bytes bytes when it is of a kept size and a place is free, else frees it.
void ReturnWorkingBlock(void* block, std::size_t bytes) noexcept;

}  // namespace plugin
