// Every filter on images whose sizes make 32-bit arithmetic wrap (65 536 x 65 536 x 4 bytes is 0
// in 32 bits; sides near 2^15, 2^16 and 2^17 for the filters' own buffers) while no allocation
// above a few megabytes is granted: each run ends without a fault and hands the image back as
// lent. Every row of such an image is one shared row, so it takes a megabyte or two; the run is
// cancelled at its first progress report, so a filter that works in place stops before its
// first row and one that needs a whole-image buffer is refused it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "allocation.h"
#include "kvheap.h"
#include "platform.h"
#include "plugin_api.h"
#include "slots.h"

namespace {

using plugin_test::EverySlot;
using plugin_test::Slot;

constexpr std::size_t kLargestGranted = std::size_t(4) << 20;
constexpr int32_t kGuard = 16;  // pixels after the shared row, never written

thread_local std::size_t largestRefused = 0;

void* GrantingSmallOnes(std::size_t bytes) {
    if (bytes > kLargestGranted) {
        largestRefused = std::max(largestRefused, bytes);
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

int32_t PLUGIN_STDCALL StopAtOnce(int32_t, int32_t) {
    return 1;
}

// A lent image of any size up to 2^17 a side whose rows all are one row of pixels.
class SharedRowImage {
  public:
    SharedRowImage(int32_t width, int32_t height)
        : row_(std::size_t(width) + kGuard), rows_(height, row_.data()) {
        for (std::size_t x = 0; x < row_.size(); ++x) row_[x] = uint32_t(x * 2654435761u);
        lentRow_ = row_;
        record_.bitmap = &bitmapObject_;
        record_.header.size = sizeof record_.header;
        record_.header.width = width;
        record_.header.height = height;
        record_.header.planes = 1;
        record_.header.bitCount = 32;
        record_.bits = row_.data();
        record_.dirtyLeft = width;
        record_.dirtyTop = height;
        record_.dirtyRight = -1;
        record_.dirtyBottom = -1;
        record_.stride = int32_t(uint32_t(width) * 4);  // as the host's own 32-bit field wraps
        record_.tileFlags = &tileFlag_;
        record_.tiles = &tile_;
        record_.rows = rows_.data();
        std::memcpy(&lent_, &record_, sizeof lent_);
    }

    SurfaceRecord* Record() { return &record_; }
    bool AsLent() const {
        SurfaceRecord expected;
        std::memcpy(&expected, &lent_, sizeof expected);
        expected.modified = 1;
        return row_ == lentRow_ && std::memcmp(&expected, &record_, sizeof expected) == 0;
    }

  private:
    uint32_t bitmapObject_ = 0;
    uint8_t tileFlag_ = 0;
    void* tile_ = nullptr;
    std::vector<uint32_t> row_, lentRow_;
    std::vector<uint32_t*> rows_;
    SurfaceRecord record_{};
    SurfaceRecord lent_{};
};

struct Size {
    int32_t width, height;
};

const Size kWrappingSizes[] = {
    {65536, 65536},  {65535, 65537}, {65537, 65535}, {46341, 46341},
    {32768, 65536},  {65536, 32768}, {32767, 32769}, {131072, 131072},
    {131072, 32768}, {1, 131072},    {131072, 1},
};

class EveryFilterOnAHugeImage : public ::testing::TestWithParam<Slot> {
  protected:
    void SetUp() override {
        platform::SetHostExecutableFolderForTesting(QUILLON_ASSETS_FOLDER);
        plugin::SetAllocatorForTesting(GrantingSmallOnes);
    }
    void TearDown() override {
        plugin::SetAllocatorForTesting(nullptr);
        platform::SetHostExecutableFolderForTesting("");
    }
};

TEST_P(EveryFilterOnAHugeImage, EndsWithoutAFaultAndLeavesTheImageAsLent) {
    const Slot& slot = GetParam();
    const int32_t liveBlocks = KVLiveBlockCount();
    for (const Size size : kWrappingSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        {
            SharedRowImage image(size.width, size.height);
            EXPECT_EQ(ProcessFilter(slot.name.c_str(), image.Record(), int32_t(slot.values.size()),
                                    slot.values.data(), StopAtOnce),
                      0);
            EXPECT_TRUE(image.AsLent());
        }
        EXPECT_EQ(KVLiveBlockCount(), liveBlocks);
        EXPECT_EQ(platform::LiveDibCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, EveryFilterOnAHugeImage, ::testing::ValuesIn(EverySlot()),
                         [](const auto& info) {
                             return "Slot" + std::to_string(info.param.index);
                         });

}  // namespace
