// A library loaded as a host loads it: at run time, with each export found by its name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pixhost {

class SharedLibrary {
  public:
    // Throws HostError "cannot load <what>: <reason>" when the library cannot be loaded.
    SharedLibrary(std::filesystem::path path, std::string_view what);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an export; throws HostError when the library lacks it.
    void* Find(std::string_view name) const;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
};

}  // namespace pixhost
