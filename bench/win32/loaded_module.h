// A library loaded the way a host loads it: LoadLibraryA beside the executable on Win32,
// dlopen natively, and its exports looked up by their undecorated names.
#pragma once

#include <string>

namespace hosted {

class LoadedModule {
  public:
    // The module of that file name in the executable's folder (Win32) or in the native
    // build's library folder beside it (../lib).
    explicit LoadedModule(const std::string& fileName);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

    template <typename Pointer>
    Pointer Find(const char* name) const {
        return reinterpret_cast<Pointer>(Symbol(name));
    }

  private:
    void* Symbol(const char* name) const;

    std::string path_;
    void* handle_ = nullptr;
};

// The file names a host loads on this target.
struct ModuleNames {
    const char* kernels;
    const char* effects;
    const char* neighbourhood;
};
ModuleNames TargetModuleNames();

}  // namespace hosted
