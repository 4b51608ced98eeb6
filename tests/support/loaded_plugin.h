// A plug-in loaded at run time as a host loads it (dlopen, or LoadLibraryA on Win32), its
// exports looked up by their undecorated names.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace plugin_test {

class LoadedPlugin {
  public:
#ifdef _WIN32
    explicit LoadedPlugin(const char* path) : module_(LoadLibraryA(path)) {}
    ~LoadedPlugin() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    void* Symbol(const char* name) const {
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
    }
#else
    explicit LoadedPlugin(const char* path) : module_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedPlugin() {
        if (module_ != nullptr) dlclose(module_);
    }
    void* Symbol(const char* name) const {
        return dlsym(module_, name);
    }
#endif
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    bool Loaded() const {
        return module_ != nullptr;
    }

    template <typename Pointer>
    Pointer Find(const char* name) const {
        return reinterpret_cast<Pointer>(Symbol(name));
    }

  private:
#ifdef _WIN32
    HMODULE module_;
#else
    void* module_;
#endif
};

}  // namespace plugin_test
