// The scratch row of the composite kernels: growth, reuse and allocation failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "quillon.h"
#include "scratch_row.h"

namespace quillon {
namespace {

int g_allocations = 0;
void* CountingAllocate(std::size_t bytes) {
    ++g_allocations;
    return std::malloc(bytes);
}
void* FailingAllocate(std::size_t) { return nullptr; }

class ScratchRowTest : public ::testing::Test {
protected:
    void TearDown() override { ScratchRow::SetAllocatorForTesting(nullptr); }
};

TEST_F(ScratchRowTest, GrowsWithSlackAndReusesItsBuffer) {
    ScratchRow row;
    ScratchRow::SetAllocatorForTesting(CountingAllocate);
    g_allocations = 0;
    Pixel32* first = row.Acquire(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(row.Capacity(), 116);
    EXPECT_EQ(row.Acquire(116), first);
    EXPECT_EQ(row.Acquire(1), first);
    EXPECT_EQ(g_allocations, 1);
    ASSERT_NE(row.Acquire(117), nullptr);
    EXPECT_EQ(row.Capacity(), 133);
    EXPECT_EQ(g_allocations, 2);
}

TEST_F(ScratchRowTest, AFailedGrowthLeavesNothingAndTheNextOneStartsAfresh) {
    ScratchRow row;
    ASSERT_NE(row.Acquire(10), nullptr);
    ScratchRow::SetAllocatorForTesting(FailingAllocate);
    EXPECT_EQ(row.Acquire(1000), nullptr);
    EXPECT_EQ(row.Capacity(), 0);
    ScratchRow::SetAllocatorForTesting(nullptr);
    EXPECT_NE(row.Acquire(1000), nullptr);
    EXPECT_EQ(row.Capacity(), 1016);
}

TEST_F(ScratchRowTest, AByteSizeBeyond32BitsFailsWithoutAllocating) {
    ScratchRow row;
    ScratchRow::SetAllocatorForTesting(CountingAllocate);
    g_allocations = 0;
    EXPECT_EQ(row.Acquire(int64_t{0x3FFFFFF0}), nullptr);  // 4 * (n + 16) is 2^32
    EXPECT_EQ(g_allocations, 0);
}

TEST_F(ScratchRowTest, ACompositeKernelWhoseScratchFailsLeavesTheRowUnchanged) {
    // Grow past anything earlier tests asked for, so this call must allocate.
    const int count = 5000;
    std::vector<uint32_t> destination(count, 0x80402010u), source(count, 0xFF00FF00u);
    std::vector<int32_t> table(256, 256);
    ScratchRow::SetAllocatorForTesting(FailingAllocate);
    MMX_DivideBlend(destination.data(), source.data(), count, table.data());
    for (uint32_t pixel : destination) ASSERT_EQ(pixel, 0x80402010u);
    ScratchRow::SetAllocatorForTesting(nullptr);
    MMX_DivideBlend(destination.data(), source.data(), count, table.data());
    EXPECT_NE(destination[0], 0x80402010u) << "the next call allocates afresh and blends";
}

}  // namespace
}  // namespace quillon
