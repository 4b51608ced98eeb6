// tamarind's dispatch: the minimum counts, filters not yet written running nothing, and the
// thirteenth slot changing nothing.
#include "dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "callback_recorder.h"
#include "expected_catalogue.h"
#include "filter_index.h"
#include "host_image.h"
#include "plugin_api.h"

namespace {

using namespace tamarind_test;
using plugin_test::HostImage;

TEST(TamarindDispatch, MinimumCounts) {
    for (int32_t i = 0; i < tamarind::kSlotCount; ++i) {
        const plugin::FilterEntry* entry = plugin::EntryAt(i);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->run, nullptr);
        EXPECT_EQ(entry->minimumCount, kFilters[i].minimumCount) << kFilters[i].name;
    }
    EXPECT_EQ(plugin::EntryAt(tamarind::kSlotCount), nullptr);
}

// Only colour to transparent is written so far; a white image with a pure white key shows
// whether it ran. Every other slot hands the record back with only modified set.
TEST(TamarindDispatch, UnlistedNamesRunTheThirteenthSlotWhichChangesNothing) {
    for (const char* name : {"Wavelet_NR", "xyz"}) {
        HostImage host(4, 4, 0x12345678);
        const int32_t values[] = {600, 75, 45};
        plugin_test::callbackLog = {};
        EXPECT_EQ(ProcessFilter(name, host.Record(), 3, values, plugin_test::RecordingCallback), 0);
        EXPECT_TRUE(host.UnchangedButModified()) << name;
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty());
        EXPECT_EQ(Execute(name, host.Record(), 0, nullptr), 0);
        EXPECT_TRUE(host.UnchangedButModified()) << name;
    }
}

}  // namespace
