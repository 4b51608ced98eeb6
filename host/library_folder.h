// Where pixhost finds the libraries it loads: ../lib beside its own executable, which is where
// the build puts them and where an installed tree keeps them.
#pragma once

#include <filesystem>

namespace pixhost {

// The folder of pixhost's own executable; throws HostError when its path cannot be read.
std::filesystem::path ExecutableFolder();

// Throws HostError when the executable's own path cannot be read.
std::filesystem::path LibraryFolder();

}  // namespace pixhost
