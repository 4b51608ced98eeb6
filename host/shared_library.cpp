#include "shared_library.h"

#include <dlfcn.h>

#include "host_error.h"

namespace pixhost {

SharedLibrary::SharedLibrary(std::filesystem::path path, std::string_view what)
    : path_(std::move(path)) {
    // RTLD_LOCAL: two plug-ins define the same five exports and must not meet.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        throw HostError("cannot load " + std::string(what) + ": " + dlerror());
    }
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::Find(std::string_view name) const {
    const std::string symbol(name);
    void* address = dlsym(handle_, symbol.c_str());
    if (address == nullptr) throw HostError(path_.string() + " has no export " + symbol);
    return address;
}

}  // namespace pixhost
