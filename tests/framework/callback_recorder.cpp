#include "callback_recorder.h"

namespace plugin_test {

CallbackLog callbackLog;

int32_t PLUGIN_STDCALL RecordingCallback(int32_t zero, int32_t percent) {
    const int32_t call = static_cast<int32_t>(callbackLog.reports.size());
    callbackLog.reports.emplace_back(zero, percent);
    return call == callbackLog.cancelAtCall ? 1 : 0;
}

std::vector<int32_t> ReportedPercents() {
    std::vector<int32_t> percents;
    for (const auto& report : callbackLog.reports) percents.push_back(report.second);
    return percents;
}

}  // namespace plugin_test
