// The parts of the platform layer that are the same on every system: the test seams and the
// bookkeeping around the system calls of win32.cpp and posix.cpp.
#include <atomic>

#include "platform.h"
#include "platform_native.h"

namespace platform {
namespace {
std::atomic<int32_t> liveDibs{0};
std::atomic<bool> failDibs{false};
std::string& HostFolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::optional<Dib> CreateDib(const SurfaceBitmapHeader& header) {
    if (failDibs || header.width < 1 || header.height < 1) return std::nullopt;
    std::optional<Dib> dib = native::CreateDib(header);
    if (dib) ++liveDibs;
    return dib;
}

void DeleteDib(void* handle) {
    if (handle == nullptr) return;
    native::DeleteDib(handle);
    --liveDibs;
}

int32_t LiveDibCount() {
    return liveDibs.load();
}

void FailDibCreationForTesting(bool fail) {
    failDibs = fail;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += kPathSeparator;
    path += name;
    return path;
}

std::string HostExecutableFolder() {
    const std::string& override = HostFolderOverride();
    return override.empty() ? native::ExecutableFolder() : override;
}

void SetHostExecutableFolderForTesting(std::string folder) {
    HostFolderOverride() = std::move(folder);
}

}  // namespace platform
