// Kept working blocks: a large block returned is handed out again to a request of about its
// size, never to one far smaller, and never while a test's allocator is set; the two returned
// last are the ones kept.
#include "block_keeping.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "allocation.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

void* NoMemory(std::size_t) {
    return nullptr;
}

// Takes whatever is kept for requests of this size, so that a test starts with nothing kept.
void DrainKept(std::size_t bytes) {
    for (int i = 0; i < 2; ++i) plugin::FreeBytes(plugin::TakeWorkingBlock(bytes));
}

TEST(KeptBlocks, ABlockReturnedServesTheNextRequestOfItsSize) {
    void* const block = plugin::TakeWorkingBlock(4 * kMiB);
    plugin::ReturnWorkingBlock(block, 4 * kMiB);
    // Far smaller: a new block, while the kept one stays kept.
    void* const small = plugin::TakeWorkingBlock(kMiB);
    EXPECT_NE(small, block);
    plugin::FreeBytes(small);
    void* const again = plugin::TakeWorkingBlock(3 * kMiB);
    EXPECT_EQ(again, block);
    plugin::FreeBytes(again);
}

// A run frees its whole-image buffers last: the blocks it grew on the way make room for them.
TEST(KeptBlocks, TheTwoBlocksReturnedLastAreKept) {
    void* const grown = plugin::TakeWorkingBlock(kMiB);
    void* const mask = plugin::TakeWorkingBlock(2 * kMiB);
    void* const image = plugin::TakeWorkingBlock(4 * kMiB);
    plugin::ReturnWorkingBlock(grown, kMiB);
    plugin::ReturnWorkingBlock(mask, 2 * kMiB);
    plugin::ReturnWorkingBlock(image, 4 * kMiB);
    void* const imageAgain = plugin::TakeWorkingBlock(4 * kMiB);
    void* const maskAgain = plugin::TakeWorkingBlock(2 * kMiB);
    EXPECT_EQ(imageAgain, image);
    EXPECT_EQ(maskAgain, mask);
    plugin::FreeBytes(imageAgain);
    plugin::FreeBytes(maskAgain);
}

TEST(KeptBlocks, ATestAllocatorSeesEveryRequest) {
    plugin::ReturnWorkingBlock(plugin::TakeWorkingBlock(2 * kMiB), 2 * kMiB);
    plugin::SetAllocatorForTesting(NoMemory);
    EXPECT_THROW(plugin::TakeWorkingBlock(2 * kMiB), std::bad_alloc);
    plugin::SetAllocatorForTesting(nullptr);
    DrainKept(2 * kMiB);
}

TEST(KeptBlocks, WorkingBuffersOfTheSameSizeReuseOneBlock) {
    const void* first = nullptr;
    {
        const plugin::WorkingBuffer<uint32_t> buffer(kMiB, 7u);
        first = buffer.data();
    }
    const plugin::WorkingBuffer<uint32_t> buffer(kMiB);
    EXPECT_EQ(buffer.data(), first);
    // Kept blocks come back as any new buffer does: value-initialised.
    EXPECT_EQ(buffer.front(), 0u);
    EXPECT_EQ(buffer.back(), 0u);
}

}  // namespace
