#include "library_folder.h"

#include <system_error>

#include "host_error.h"

namespace pixhost {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw HostError("cannot find the pixhost executable: " + error.message());
    return executable.parent_path();
}

std::filesystem::path LibraryFolder() {
    return ExecutableFolder().parent_path() / "lib";
}

}  // namespace pixhost
