// The --max-pixels option of every command that reads PNG files: the largest image, in pixels,
// that pixhost agrees to read (kDefaultMaxPixels when it is not given).
#pragma once

#include <cstdint>

#include "arguments.h"

namespace pixhost {

inline constexpr OptionSpec kMaxPixelsOption{"--max-pixels", "N"};

// The limit given, or the default; a HostError when it is not a whole number of at least 1.
uint64_t MaxPixels(const ParsedArguments& arguments);

}  // namespace pixhost
