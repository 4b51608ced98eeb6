#include "progress.h"

namespace plugin {
namespace {
ProgressCallback currentCallback = nullptr;
}

int32_t ReportProgress(int32_t zero, int32_t percent) {
    return currentCallback != nullptr ? currentCallback(zero, percent) : 0;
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
