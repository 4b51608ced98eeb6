// The Execute frame: the minimum count, modified on every path, nothing thrown or failed to
// allocate getting past it, images without pixels, and the floating-point state of a run.
#include <gtest/gtest.h>

#include <string>

#include "allocation.h"
#include "floating_point_state.h"
#include "host_image.h"
#include "kvheap.h"
#include "plugin_api.h"
#include "test_catalogue.h"

namespace {

using namespace framework_test;
using plugin_test::HostImage;

class ExecuteFrame : public ::testing::Test {
  protected:
    void SetUp() override { filterLog = {}; }
    void TearDown() override {
        plugin::SetAllocatorForTesting(nullptr);
        UseHiddenSlot(true);
    }
};

// Filters that are skipped or select nothing hand the record back as lent, modified set.
TEST_F(ExecuteFrame, SkippedRunsReturnTheRecordAsLentWithModifiedSet) {
    struct Case {
        const char* name;
        int32_t count;
        bool hiddenSlot;
        int32_t runs;
    };
    const int32_t values[] = {3};
    for (const Case c : {Case{"Paint", 0, true, 0}, Case{"Paint", -1, true, 0},
                         Case{"nothing", 0, false, 0}, Case{"nothing", 1, true, 1}}) {
        UseHiddenSlot(c.hiddenSlot);
        filterLog = {};
        HostImage host(3, 3, 0x11);
        EXPECT_EQ(Execute(c.name, host.Record(), c.count, values), 0);
        EXPECT_TRUE(host.UnchangedButModified()) << c.name << " " << c.count;
        EXPECT_EQ(filterLog.runs, c.runs) << c.name;
    }
}

TEST_F(ExecuteFrame, EnoughValuesRunTheFilterWithThem) {
    HostImage host(3, 3);
    const int32_t values[] = {-4, 99};
    EXPECT_EQ(Execute("Paint", host.Record(), 2, values), 0);
    EXPECT_EQ(host.At(0, 0), uint32_t(-4));
    EXPECT_EQ(host.Record()->modified, 1);
    EXPECT_EQ(host.Record()->dirtyRight, 0);
    EXPECT_TRUE(host.HostObjectsIntact());
}

TEST_F(ExecuteFrame, AThrowingFilterKeepsWhatItWroteAndTheCallReturnsNormally) {
    const int32_t liveBlocks = KVLiveBlockCount();
    {
        HostImage host(2, 2);
        EXPECT_EQ(ProcessFilter("Throw", host.Record(), 0, nullptr, nullptr), 0);
        EXPECT_EQ(host.At(0, 0), 7u);
        EXPECT_EQ(host.Record()->modified, 1);
        EXPECT_TRUE(host.HostObjectsIntact());
    }
    EXPECT_EQ(KVLiveBlockCount(), liveBlocks);
}

TEST_F(ExecuteFrame, AFilterWhoseBufferCannotBeHadLeavesTheImageUnchanged) {
    HostImage host(4, 3, 0x01020304);
    plugin::SetAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    EXPECT_EQ(Execute("Buffered", host.Record(), 0, nullptr), 0);
    EXPECT_EQ(filterLog.runs, 1);
    EXPECT_TRUE(host.UnchangedButModified());

    plugin::SetAllocatorForTesting(nullptr);  // and with memory, it runs
    EXPECT_EQ(Execute("Buffered", host.Record(), 0, nullptr), 0);
    EXPECT_EQ(host.At(3, 2), ~0x01020304u);
}

class ExecuteWithoutImage : public ::testing::TestWithParam<bool> {};

TEST_P(ExecuteWithoutImage, ChangesNoPixelAndNoDirtyBound) {
    for (const char* name : {"Paint", "PaintRows", "Buffered"}) {
        HostImage host(3, 2, 0x55);
        if (GetParam()) {
            host.Record()->bitmap = nullptr;
        } else {
            host.Record()->bits = nullptr;
        }
        const int32_t values[] = {1};
        EXPECT_EQ(Execute(name, host.Record(), 1, values), 0);
        EXPECT_EQ(host.Pixels(), std::vector<uint32_t>(6, 0x55)) << name;
        const SurfaceRecord& after = *host.Record();
        EXPECT_EQ(after.dirtyLeft, 3) << name;
        EXPECT_EQ(after.dirtyTop, 2) << name;
        EXPECT_EQ(after.dirtyRight, -1) << name;
        EXPECT_EQ(after.dirtyBottom, -1) << name;
        EXPECT_EQ(after.modified, 1) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BitmapOrBitsMissing, ExecuteWithoutImage, ::testing::Bool());

// A host may run with its own floating-point state (53-bit x87 precision, another rounding,
// flush to zero); filters run under the known one, and the host gets its own back.
TEST_F(ExecuteFrame, FiltersRunUnderTheKnownFloatingPointState) {
#if defined(__i386__) || defined(__x86_64__)
    const uint16_t hostX87 = plugin::X87ControlWord();
    const uint32_t hostSse = plugin::SseControlStatus();
    const uint16_t odd_x87 = 0x027F;           // 53-bit precision
    const uint32_t odd_sse = 0x9F80 | 0x2000;  // flush to zero, round down
    plugin::SetX87ControlWord(odd_x87);
    plugin::SetSseControlStatus(odd_sse);
    HostImage host(1, 1);
    Execute("FloatState", host.Record(), 0, nullptr);
    const uint16_t afterX87 = plugin::X87ControlWord();
    const uint32_t afterSse = plugin::SseControlStatus();
    plugin::SetX87ControlWord(hostX87);
    plugin::SetSseControlStatus(hostSse);
    EXPECT_EQ(filterLog.x87, plugin::KnownFloatingPointState::kX87ControlWord);
    EXPECT_EQ(filterLog.sse & 0xFFC0, plugin::KnownFloatingPointState::kSseControlStatus);
    EXPECT_EQ(afterX87, odd_x87);
    EXPECT_EQ(afterSse & 0xFFC0, odd_sse);
#else
    GTEST_SKIP() << "no x86 floating-point control words";
#endif
}

}  // namespace
