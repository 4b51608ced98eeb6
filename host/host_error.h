// The one way a command reports failure: a message that main prints as one line on stderr
// before exiting non-zero.
#pragma once

#include <stdexcept>
#include <string>

namespace pixhost {

class HostError : public std::runtime_error {
  public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pixhost
