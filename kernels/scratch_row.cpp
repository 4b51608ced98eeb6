#include "scratch_row.h"

#include <cstdlib>

namespace quillon {
namespace {

void* DefaultAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}

ScratchRow::Allocator g_allocate = DefaultAllocate;

// Room for the request and a slack of 16 pixels, so the next slightly longer row needs no growth.
constexpr int64_t kSlackPixels = 16;

}  // namespace

ScratchRow::~ScratchRow() {
    Release();
}

ScratchRow& ScratchRow::Instance() {
    static ScratchRow row;
    return row;
}

void ScratchRow::SetAllocatorForTesting(Allocator allocator) {
    g_allocate = allocator ? allocator : DefaultAllocate;
}

void ScratchRow::Release() {
    std::free(buffer_);
    buffer_ = nullptr;
    capacity_ = 0;
}

Pixel32* ScratchRow::Acquire(int64_t n) {
    if (n <= capacity_) return buffer_;
    Release();
    const int64_t pixels = n + kSlackPixels;
    if (pixels * int64_t{sizeof(Pixel32)} > int64_t{UINT32_MAX}) return nullptr;
    auto* grown = static_cast<Pixel32*>(g_allocate(static_cast<std::size_t>(pixels) * 4));
    if (grown == nullptr) return nullptr;
    buffer_ = grown;
    capacity_ = static_cast<int32_t>(pixels);
    return buffer_;
}

}  // namespace quillon
