#include "filter_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pixhost {

namespace {

constexpr int kBarWidth = 30;

volatile std::sig_atomic_t cancelRequested = 0;
ProgressHook progressHook = nullptr;

struct Bar {
    bool shown = false;
    std::string label;
    int lastPercent = -1;
};
Bar bar;

void OnInterrupt(int) {
    cancelRequested = 1;
}

void Draw(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == bar.lastPercent) return;
    bar.lastPercent = percent;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r%3d%% [%.*s%*s] %s", percent, filled, "##############################",
                 kBarWidth - filled, "", bar.label.c_str());
    std::fflush(stderr);
}

int32_t PLUGIN_STDCALL OnProgress(int32_t, int32_t percent) {
    if (progressHook != nullptr && progressHook(percent) != 0) cancelRequested = 1;
    if (bar.shown) Draw(percent);
    return cancelRequested != 0 ? 1 : 0;
}

int32_t PLUGIN_STDCALL NeverStop(int32_t, int32_t) {
    return 0;
}

}  // namespace

FilterProgress::FilterProgress(std::string label) {
    cancelRequested = 0;
    bar = {isatty(STDERR_FILENO) == 1, std::move(label), -1};
    struct sigaction interrupt = {};
    interrupt.sa_handler = OnInterrupt;
    interrupt.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&interrupt.sa_mask);
    sigaction(SIGINT, &interrupt, &previous_);
    if (bar.shown) Draw(0);
}

FilterProgress::~FilterProgress() {
    sigaction(SIGINT, &previous_, nullptr);
    if (bar.shown) std::fputs("\r\033[K", stderr);
    bar = {};
}

ProgressCallback FilterProgress::Callback() const {
    return OnProgress;
}

bool FilterProgress::Cancelled() const {
    return cancelRequested != 0;
}

ProgressCallback SilentProgress() {
    return NeverStop;
}

void SetProgressHookForTesting(ProgressHook hook) {
    progressHook = hook;
}

}  // namespace pixhost
