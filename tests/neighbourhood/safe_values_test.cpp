// Images too large for a working buffer and buffers that cannot be had: every filter leaves the
// image as it was, reads nothing beyond it, and the record still comes back with modified set.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "allocation.h"
#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"

namespace {

using namespace rozadiv_test;

const std::vector<std::pair<int32_t, std::vector<int32_t>>> kRuns = {
    {rozadiv::kEightNeighbourFilter, {4}}, {rozadiv::kMeanFilter, {}}, {rozadiv::kBlur, {48}},
    {rozadiv::kAlphaChannelBlur, {}},      {rozadiv::kBleed, {20, 8}},
};

int32_t allocationsLeft = -1;  // -1: every allocation succeeds
bool refused = false;

void* CountedAllocator(std::size_t bytes) {
    // Nothing a test image needs comes near this; a size read from a lying header does.
    if (bytes > (std::size_t(1) << 28)) return nullptr;
    if (allocationsLeft == 0) {
        refused = true;
        return nullptr;
    }
    if (allocationsLeft > 0) --allocationsLeft;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

class RozadivSafety : public ::testing::Test {
  protected:
    void SetUp() override { plugin::SetAllocatorForTesting(CountedAllocator); }
    void TearDown() override {
        plugin::SetAllocatorForTesting(nullptr);
        allocationsLeft = -1;
    }
};

TEST_F(RozadivSafety, AHeaderClaimingMorePixelsThanABufferCanHoldRunsNothing) {
    std::mt19937 generator(53);
    const straightforward::Image image = RandomImage(3, 3, generator);
    struct Size {
        int32_t width, height;
    };
    for (const Size size :
         {Size{INT_MAX, INT_MAX}, Size{INT_MAX, 3}, Size{65536, 65536}, Size{3, INT_MAX}}) {
        for (const auto& [filter, values] : kRuns) {
            auto host = Lend(image);
            SurfaceRecord* record = host->Record();
            record->header.width = size.width;
            record->header.height = size.height;
            plugin_test::callbackLog = {};
            RunFilter(filter, *host, values);
            EXPECT_EQ(Pixels(*host).pixels, image.pixels) << filter;
            EXPECT_EQ(record->modified, 1);
            EXPECT_EQ(record->dirtyRight, -1) << filter;
            EXPECT_TRUE(plugin_test::callbackLog.reports.empty()) << filter;
        }
    }
}

TEST_F(RozadivSafety, AnyBufferThatCannotBeHadLeavesTheImageAsLent) {
    std::mt19937 generator(59);
    const straightforward::Image image = RandomImage(9, 8, generator);
    for (const auto& [filter, values] : kRuns) {
        // Fail the first allocation, then the second, ... until the run needs no more.
        for (int32_t failAt = 0;; ++failAt) {
            auto host = Lend(image);
            allocationsLeft = failAt;
            refused = false;
            RunFilter(filter, *host, values);
            allocationsLeft = -1;
            if (!refused) break;
            EXPECT_TRUE(host->UnchangedButModified()) << filter << " at " << failAt;
            EXPECT_EQ(Pixels(*host).pixels, image.pixels) << filter << " at " << failAt;
            ASSERT_LT(failAt, 100);
        }
    }
}

}  // namespace
