// Progress and cancellation: the percentages a filter reports, a cancel at the first and at a
// later report, the current callback afterwards, and Execute never calling a callback.
#include "progress.h"

#include <gtest/gtest.h>

#include "callback_recorder.h"
#include "host_image.h"
#include "plugin_api.h"
#include "test_catalogue.h"

namespace {

using namespace framework_test;
using plugin_test::callbackLog;
using plugin_test::HostImage;
using plugin_test::RecordingCallback;
using plugin_test::ReportedPercents;

class Progress : public ::testing::Test {
  protected:
    void SetUp() override {
        callbackLog = {};
        filterLog = {};
    }
};

TEST_F(Progress, OneReportPerRowWithTruncatedPercentages) {
    HostImage host(2, 7);
    EXPECT_EQ(ProcessFilter("PaintRows", host.Record(), 0, nullptr, RecordingCallback), 0);
    EXPECT_EQ(ReportedPercents(), (std::vector<int32_t>{0, 14, 28, 42, 57, 71, 85}));
    for (const auto& report : callbackLog.reports) EXPECT_EQ(report.first, 0);
    EXPECT_EQ(plugin::CurrentCallback(), nullptr);
}

TEST_F(Progress, CancelAtTheFirstReportStopsBeforeAnyRow) {
    HostImage host(2, 4, 0x77);
    callbackLog.cancelAtCall = 0;
    EXPECT_EQ(ProcessFilter("PaintRows", host.Record(), 0, nullptr, RecordingCallback), 0);
    EXPECT_EQ(filterLog.lastResult, -1);
    EXPECT_EQ(callbackLog.reports.size(), 1u);
    EXPECT_TRUE(host.UnchangedButModified());
    EXPECT_EQ(plugin::CurrentCallback(), nullptr);
}

TEST_F(Progress, CancelAtALaterReportKeepsTheRowsAlreadyWritten) {
    HostImage host(2, 4, 0x77);
    callbackLog.cancelAtCall = 2;
    EXPECT_EQ(ProcessFilter("PaintRows", host.Record(), 0, nullptr, RecordingCallback), 0);
    EXPECT_EQ(filterLog.lastResult, -1);
    EXPECT_EQ(ReportedPercents(), (std::vector<int32_t>{0, 25, 50}));
    EXPECT_EQ(host.At(0, 0), 0u);
    EXPECT_EQ(host.At(0, 1), 1u);
    EXPECT_EQ(host.At(0, 2), 0x77u);
    EXPECT_EQ(host.Record()->dirtyBottom, 1);
    EXPECT_EQ(host.Record()->modified, 1);
    EXPECT_EQ(plugin::CurrentCallback(), nullptr);
}

TEST_F(Progress, ExecuteNeverCallsACallbackEvenRightAfterProcessFilter) {
    HostImage host(1, 3);
    ProcessFilter("PaintRows", host.Record(), 0, nullptr, RecordingCallback);
    callbackLog = {};
    callbackLog.cancelAtCall = 0;
    EXPECT_EQ(Execute("PaintRows", host.Record(), 0, nullptr), 0);
    EXPECT_TRUE(callbackLog.reports.empty());
    EXPECT_EQ(filterLog.lastResult, 0);
    EXPECT_EQ(plugin::ReportProgress(0, 50), 0);
}

TEST_F(Progress, TheCurrentCallbackIsClearedWhenTheFilterThrows) {
    HostImage host(1, 1);
    EXPECT_EQ(ProcessFilter("Throw", host.Record(), 0, nullptr, RecordingCallback), 0);
    EXPECT_EQ(plugin::CurrentCallback(), nullptr);
}

TEST(Percent, TruncatesAndStaysBelowAHundred) {
    EXPECT_EQ(plugin::Percent(0, 3), 0);
    EXPECT_EQ(plugin::Percent(2, 3), 66);
    EXPECT_EQ(plugin::Percent(99, 100), 99);
    EXPECT_EQ(plugin::Percent(2147483646, 2147483647), 99);  // no overflow on tall images
    EXPECT_EQ(plugin::Percent(0, 0), 0);
}

// The 32-bit quotient is taken only while done x 100 fits; on both sides of that edge, and for
// counts of any sign or size, the result is the 64-bit one.
TEST(Percent, AgreesWithTheFullWidthQuotientAcrossTheNarrowEdge) {
    constexpr int64_t kEdge = UINT32_MAX / 100;
    struct Case {
        int64_t done, total;
    };
    constexpr Case kCases[] = {
        {0, 1},
        {5, 0},
        {5, -3},
        {-7, 3},
        {1023, 1024},
        {kEdge - 1, kEdge},
        {kEdge, kEdge + 1},
        {kEdge + 1, kEdge + 2},
        {kEdge, 1},  // above a hundred: the same wrapped int32 either way
        {3, int64_t{UINT32_MAX} + 1},
        {int64_t{3} << 40, int64_t{7} << 40},
        {INT32_MAX, INT64_C(1) << 40},
    };
    for (const Case& c : kCases) {
        const int32_t wide = c.total > 0 ? static_cast<int32_t>(c.done * 100 / c.total) : 0;
        EXPECT_EQ(plugin::Percent(c.done, c.total), wide) << c.done << " / " << c.total;
    }
}

}  // namespace
