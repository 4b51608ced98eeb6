#include "progress.h"

namespace plugin {
namespace {
ProgressCallback currentCallback = nullptr;
}

int32_t ReportProgress(int32_t zero, int32_t percent) {
    return currentCallback != nullptr ? currentCallback(zero, percent) : 0;
}

bool ReportIdleSteps(int64_t first, int64_t last, int64_t total, bool everyStep) {
    for (int64_t step = first; step <= last;) {
        const int32_t percent = Percent(step, total);
        if (ReportProgress(0, percent) != 0) return false;
        // The next step, or the first step of the next percentage.
        step = everyStep ? step + 1 : ((percent + 1) * total + 99) / 100;
    }
    return true;
}

ProgressCallback CurrentCallback() {
    return currentCallback;
}

CurrentCallbackScope::CurrentCallbackScope(ProgressCallback callback) {
    currentCallback = callback;
}

CurrentCallbackScope::~CurrentCallbackScope() {
    currentCallback = nullptr;
}

}  // namespace plugin
