// Progress and cancel for every filter: the percentages each reports, and what a cancel leaves
// (the 3 x 3 filters keep the rows they finished, the window filters leave the image untouched).
#include "progress.h"

#include <gtest/gtest.h>

#include "callback_recorder.h"
#include "filter_index.h"
#include "lent_image.h"

namespace {

using namespace rozadiv_test;

struct Case {
    int32_t filter;
    std::vector<int32_t> values;
    std::vector<int32_t> percents;  // on a 6 x 7 image
    bool keepsFinishedRows;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {rozadiv::kEightNeighbourFilter, {4}, {14, 28, 42, 57, 71}, true},
        {rozadiv::kMeanFilter, {}, {14, 28, 42, 57, 71}, true},
        {rozadiv::kBlur, {7}, {0, 14, 28, 42, 57, 71, 85}, false},
        {rozadiv::kAlphaChannelBlur, {}, {0, 14, 28, 42, 57, 71, 85}, false},
        {rozadiv::kBleed, {200, 8}, {0, 14, 28, 42, 57, 71, 85}, false},
    };
    return cases;
}

// Transparent and opaque pixels in every shade, so that each filter changes every inner row.
straightforward::Image Fixture() {
    std::mt19937 generator(43);
    return RandomImage(6, 7, generator);
}

TEST(RozadivProgress, EachFilterReportsOncePerRowBeforeTheRow) {
    for (const Case& c : Cases()) {
        auto host = Lend(Fixture());
        plugin_test::callbackLog = {};
        RunFilter(c.filter, *host, c.values);
        EXPECT_EQ(plugin_test::ReportedPercents(), c.percents) << c.filter;
        for (const auto& report : plugin_test::callbackLog.reports) EXPECT_EQ(report.first, 0);
        EXPECT_EQ(plugin::CurrentCallback(), nullptr);
    }
}

TEST(RozadivProgress, ExecuteRunsWithoutReports) {
    for (const Case& c : Cases()) {
        auto host = Lend(Fixture());
        plugin_test::callbackLog = {};
        EXPECT_EQ(Execute(FilterName(c.filter).c_str(), host->Record(), int32_t(c.values.size()),
                          c.values.data()),
                  0);
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty());
        EXPECT_NE(Pixels(*host).pixels, Fixture().pixels) << c.filter;
    }
}

TEST(RozadivProgress, ACancelStopsAtTheRowThatAsked) {
    const straightforward::Image fixture = Fixture();
    for (const Case& c : Cases()) {
        for (const int32_t cancelAt : {0, 2}) {
            auto host = Lend(fixture);
            auto finished = Lend(fixture);
            RunFilter(c.filter, *finished, c.values);
            plugin_test::callbackLog = {};
            plugin_test::callbackLog.cancelAtCall = cancelAt;
            RunFilter(c.filter, *host, c.values);
            EXPECT_EQ(plugin_test::callbackLog.reports.size(), std::size_t(cancelAt + 1));
            EXPECT_EQ(host->Record()->modified, 1);
            EXPECT_TRUE(host->HostObjectsIntact());
            const straightforward::Image out = Pixels(*host);
            if (!c.keepsFinishedRows) {
                EXPECT_EQ(out.pixels, fixture.pixels) << c.filter;
                EXPECT_TRUE(host->UnchangedButModified()) << c.filter;
                continue;
            }
            // Rows 1 .. cancelAt are finished; the rest is as lent.
            const straightforward::Image done = Pixels(*finished);
            for (int32_t y = 0; y < fixture.height; ++y) {
                const bool rowDone = y >= 1 && y <= cancelAt;
                for (int32_t x = 0; x < fixture.width; ++x) {
                    EXPECT_EQ(out.At(x, y), rowDone ? done.At(x, y) : fixture.At(x, y))
                        << c.filter << " cancel " << cancelAt << " at " << x << ", " << y;
                }
            }
            EXPECT_EQ(host->Record()->dirtyBottom, cancelAt == 0 ? -1 : cancelAt);
        }
    }
}

}  // namespace
