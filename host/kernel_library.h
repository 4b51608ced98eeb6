// quillon loaded as a host loads it: at run time, from ../lib/libquillon.so beside the pixhost
// executable, with each export found by its name.
#pragma once

#include <filesystem>
#include <string_view>

namespace pixhost {

class KernelLibrary {
  public:
    // Throws HostError when the library cannot be loaded.
    KernelLibrary();
    ~KernelLibrary();
    KernelLibrary(const KernelLibrary&) = delete;
    KernelLibrary& operator=(const KernelLibrary&) = delete;

    // The address of an export; throws HostError when the library lacks it.
    void* Find(std::string_view name) const;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    void* handle_ = nullptr;
};

}  // namespace pixhost
