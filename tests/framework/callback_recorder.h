// A host progress callback for tests: a plain __stdcall function (lambdas do not convert to
// one on Win32) that records every report and answers nonzero at a chosen call.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "plugin_api.h"

namespace plugin_test {

struct CallbackLog {
    std::vector<std::pair<int32_t, int32_t>> reports;  // (first argument, percent)
    int32_t cancelAtCall = -1;                         // 0-based call that answers 1; -1 never
};
extern CallbackLog callbackLog;

int32_t PLUGIN_STDCALL RecordingCallback(int32_t zero, int32_t percent);

std::vector<int32_t> ReportedPercents();

}  // namespace plugin_test
