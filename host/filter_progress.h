// A filter run as a user at a terminal sees it: a progress bar on stderr while stderr is a
// terminal, and Ctrl-C asking the filter to stop through the progress callback's answer. The
// callback carries no context, so this is process state: one run at a time.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

#include "plugin_api.h"

namespace pixhost {

class FilterProgress {
  public:
    // Takes Ctrl-C for the length of the run (a second Ctrl-C ends pixhost at once); the bar
    // is titled with the label.
    explicit FilterProgress(std::string label);
    // Clears the bar and gives Ctrl-C back.
    ~FilterProgress();
    FilterProgress(const FilterProgress&) = delete;
    FilterProgress& operator=(const FilterProgress&) = delete;

    ProgressCallback Callback() const;
    // True once Ctrl-C came, whether or not the filter reported again after it.
    bool Cancelled() const;

  private:
    struct sigaction previous_ = {};
};

// A callback that never asks to stop and shows nothing, for runs nobody watches.
ProgressCallback SilentProgress();

// Test seam: called at every report of a FilterProgress run with its percentage; a nonzero
// answer requests the cancel that Ctrl-C requests. Null, and never set, in pixhost itself.
using ProgressHook = int (*)(int32_t percent);
void SetProgressHookForTesting(ProgressHook hook);

}  // namespace pixhost
