// The 32-bit row percentage agrees with the 64-bit one on both sides of where 32 bits stop
// holding done x 100.
#include "row_percent.h"

#include <gtest/gtest.h>

namespace {

TEST(RowPercent, AgreesWithTheFullWidthPercentage) {
    constexpr int64_t kEdge = UINT32_MAX / 100;
    struct Case {
        int64_t done, total;
    };
    constexpr Case kCases[] = {
        {0, 1},
        {0, 0},
        {5, 0},
        {1, 3},
        {2, 3},
        {1023, 1024},
        {kEdge - 1, kEdge},
        {kEdge, kEdge + 1},
        {kEdge + 1, kEdge + 2},
        {int64_t{3} << 40, int64_t{7} << 40},
        {INT32_MAX, INT64_C(1) << 40},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(tamarind::RowPercent(c.done, c.total), plugin::Percent(c.done, c.total))
            << c.done << " / " << c.total;
    }
}

}  // namespace
