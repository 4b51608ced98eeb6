// Writes a file whole or not at all: the content goes to a temporary file in the target's
// folder, which replaces the target only once it is complete and closed. A failure leaves
// neither a partial target nor the temporary file behind, and Ctrl-C while it is written takes
// effect only once the file is complete (or removed). A symbolic link is followed, so the file it
// points at is replaced and the link stays; anything but a regular file is refused.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>

namespace pixhost {

// `write` fills the open stream; it reports failure by throwing (HostError).
void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(std::FILE*)>& write);

}  // namespace pixhost
