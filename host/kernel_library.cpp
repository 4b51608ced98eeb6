#include "kernel_library.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "host_error.h"

namespace pixhost {

namespace {

std::filesystem::path LibraryBesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw HostError("cannot find the pixhost executable: " + error.message());
    return executable.parent_path().parent_path() / "lib" / "libquillon.so";
}

}  // namespace

KernelLibrary::KernelLibrary() : path_(LibraryBesideExecutable()) {
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw HostError(std::string("cannot load quillon: ") + dlerror());
}

KernelLibrary::~KernelLibrary() {
    dlclose(handle_);
}

void* KernelLibrary::Find(std::string_view name) const {
    const std::string symbol(name);
    void* address = dlsym(handle_, symbol.c_str());
    if (address == nullptr) {
        throw HostError(path_.string() + " has no export " + symbol);
    }
    return address;
}

}  // namespace pixhost
