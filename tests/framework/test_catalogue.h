// A catalogue of small filters that exercise the framework on their own: what they were given,
// what they report, what they throw. Tests pick one of two shapes: with a hidden slot after
// the visible ones (reached by unlisted names), or without (unlisted names reach nothing).
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue.h"

namespace framework_test {

enum TestFilter : int32_t {
    kPaint = 0,       // 1 value: SetPixel(0, 0, value)
    kPaintRows = 1,   // no values: per row, report progress, then set pixel (0, y) to y
    kThrow = 2,       // paints (0, 0) with 7, then throws
    kBuffered = 3,    // reads the image into a working buffer, inverts it, writes it back
    kFloatState = 4,  // records the floating-point control words it runs under
    kHidden = 5,      // the slot after the visible ones: records that it ran
};
constexpr int32_t kVisible = 5;

// What the filters saw in the last run.
struct Log {
    int32_t runs = 0;
    int32_t lastResult = 0;
    uint16_t x87 = 0;
    uint32_t sse = 0;
};
extern Log filterLog;

void UseHiddenSlot(bool hidden);

}  // namespace framework_test
