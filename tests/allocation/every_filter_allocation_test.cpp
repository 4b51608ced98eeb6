// Every filter of a plug-in, its unlisted slot included, on a small image while one of its
// allocations fails, for each allocation the run makes in turn: Execute still returns 0, the
// image and its record come back exactly as lent (only modified set), and nothing is left
// allocated, neither the plug-in's own blocks (LeakSanitizer in the sanitizer tree) nor the
// host heap's or the DIBs the tone filter makes for its patterns. Built once per plug-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "allocation.h"
#include "host_image.h"
#include "kvheap.h"
#include "platform.h"
#include "plugin_api.h"
#include "random.h"
#include "slots.h"

namespace {

using plugin_test::EverySlot;
using plugin_test::HostImage;
using plugin_test::Slot;

constexpr int32_t kWidth = 13, kHeight = 11;
constexpr int32_t kNeverFail = -1;

// Allocations of this thread are counted, and the one numbered failAt is refused.
thread_local int32_t allocationsMade = 0;
thread_local int32_t failAt = kNeverFail;
thread_local bool refused = false;

void* FailingOne(std::size_t bytes) {
    if (allocationsMade++ == failAt) {
        refused = true;
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void Fill(HostImage& image) {
    uint32_t state = 2024;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) image.At(x, y) = state = state * 69069u + 1;
    }
}

class EveryFilterAllocation : public ::testing::TestWithParam<Slot> {
  protected:
    void SetUp() override {
        // The tone filter reads the sample definition and patterns.
        platform::SetHostExecutableFolderForTesting(QUILLON_ASSETS_FOLDER);
        plugin::SetAllocatorForTesting(FailingOne);
    }
    void TearDown() override {
        plugin::SetAllocatorForTesting(nullptr);
        platform::SetHostExecutableFolderForTesting("");
    }

    // Runs the slot with allocation number failing refused; the number of allocations made.
    int32_t RunFailing(int32_t failing, HostImage& image) {
        allocationsMade = 0;
        failAt = failing;
        refused = false;
        const Slot& slot = GetParam();
        EXPECT_EQ(Execute(slot.name.c_str(), image.Record(), int32_t(slot.values.size()),
                          slot.values.data()),
                  0);
        failAt = kNeverFail;
        return allocationsMade;
    }
};

TEST_P(EveryFilterAllocation, AnyAllocationThatFailsLeavesTheImageAsLent) {
    const int32_t liveBlocks = KVLiveBlockCount();
    int32_t allocations = 0;
    {
        HostImage image(kWidth, kHeight);
        Fill(image);
        allocations = RunFailing(kNeverFail, image);
    }
    for (int32_t failing = 0; failing < allocations; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " +
                     std::to_string(allocations));
        {
            HostImage image(kWidth, kHeight);
            Fill(image);
            const std::vector<uint32_t> lent = image.Pixels();
            RunFailing(failing, image);
            EXPECT_TRUE(refused);
            EXPECT_EQ(image.Pixels(), lent);
            EXPECT_TRUE(image.UnchangedButModified());
        }
        EXPECT_EQ(KVLiveBlockCount(), liveBlocks);
        EXPECT_EQ(platform::LiveDibCount(), 0);
    }
}

// The seam belongs to the thread that set it: with every allocation of this thread refused, a
// run on another thread still gets its memory and finishes.
TEST_P(EveryFilterAllocation, AnotherThreadsAllocationsAreItsOwn) {
    HostImage expected(kWidth, kHeight), image(kWidth, kHeight);
    Fill(expected);
    Fill(image);
    plugin::SeedRandom(7);  // the same draws for the waves
    RunFailing(kNeverFail, expected);
    plugin::SetAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    plugin::SeedRandom(7);
    const Slot& slot = GetParam();
    std::thread([&] {
        Execute(slot.name.c_str(), image.Record(), int32_t(slot.values.size()), slot.values.data());
    }).join();
    EXPECT_EQ(image.Pixels(), expected.Pixels());
}

// A record with pixel memory but no bitmap handle holds no image a filter may read or write:
// whatever the filter, nothing is read through the row table and nothing changes.
TEST_P(EveryFilterAllocation, AnImageWithoutABitmapIsLeftAsLent) {
    HostImage image(kWidth, kHeight);
    Fill(image);
    const std::vector<uint32_t> lent = image.Pixels();
    image.Record()->bitmap = nullptr;
    RunFailing(kNeverFail, image);
    EXPECT_EQ(image.Pixels(), lent);
    EXPECT_EQ(image.Record()->dirtyRight, -1);
}

INSTANTIATE_TEST_SUITE_P(Slots, EveryFilterAllocation, ::testing::ValuesIn(EverySlot()),
                         [](const auto& info) {
                             return "Slot" + std::to_string(info.param.index);
                         });

}  // namespace
