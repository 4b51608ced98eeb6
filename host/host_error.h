// The one way a command reports failure: a message that main prints as one line on stderr
// before exiting with the error's status.
#pragma once

#include <stdexcept>
#include <string>

namespace pixhost {

// pixhost's exit statuses, as the README lists them for scripts.
enum ExitStatus : int {
    kExitDone = 0,
    kExitFailed = 1,       // an input, a library or the output failed
    kExitUsage = 2,        // the command line is wrong: nothing was read or written
    kExitCancelled = 130,  // Ctrl-C stopped a filter (as shells report an interrupted program)
};

class HostError : public std::runtime_error {
  public:
    explicit HostError(const std::string& message, ExitStatus status = kExitFailed)
        : std::runtime_error(message), status_(status) {}
    ExitStatus status() const { return status_; }

  private:
    ExitStatus status_;
};

// A command line that pixhost cannot follow: an unknown command, option, mode, plug-in or
// filter, a missing argument or a bad value.
class UsageError : public HostError {
  public:
    explicit UsageError(const std::string& message) : HostError(message, kExitUsage) {}
};

}  // namespace pixhost
