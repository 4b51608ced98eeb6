// libvips beside the blur and the order filter, timed in the same process: what a user would
// pick instead. Built only where libvips is installed (./run bench installs it).
#pragma once

namespace rozadiv_bench {

// Starts libvips on one thread with its operation cache off (repeated runs would hit it), and
// registers its benchmarks. False, with nothing registered, when it cannot start.
bool RegisterImageLibraryPeers(const char* programName);

}  // namespace rozadiv_bench
