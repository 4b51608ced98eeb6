#include "loaded_module.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#endif

namespace hosted {
namespace {

#if defined(_WIN32)
std::string LibraryFolder() {
    char executable[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, executable, MAX_PATH);
    std::string folder(executable, length);
    return folder.erase(folder.find_last_of("\\/") + 1);
}

void* Open(const std::string& path) {
    return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
}
void Close(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
}
void* Lookup(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
#else
std::string LibraryFolder() {
    char executable[PATH_MAX] = {};
    if (realpath("/proc/self/exe", executable) == nullptr) return "../lib/";
    std::string folder(executable);
    return folder.erase(folder.find_last_of('/') + 1) + "../lib/";
}

void* Open(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void Close(void* handle) {
    dlclose(handle);
}
void* Lookup(void* handle, const char* name) {
    return dlsym(handle, name);
}
#endif

}  // namespace

LoadedModule::LoadedModule(const std::string& fileName)
    : path_(LibraryFolder() + fileName), handle_(Open(path_)) {}

LoadedModule::~LoadedModule() {
    if (handle_ != nullptr) Close(handle_);
}

void* LoadedModule::Symbol(const char* name) const {
    return handle_ != nullptr ? Lookup(handle_, name) : nullptr;
}

ModuleNames TargetModuleNames() {
#if defined(_WIN32)
    return {"quillon.dll", "tamarind.dll", "Rozadiv.dll"};
#else
    return {"libquillon.so", "tamarind.so", "Rozadiv.so"};
#endif
}

}  // namespace hosted
