// The built quillon library, loaded at run time as a host loads it: dlopen of the built path,
// or LoadLibraryA of quillon.dll in the test executable's folder on Win32.
#pragma once

#include <string>
#include <vector>

class LoadedLibrary {
  public:
    LoadedLibrary();
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The export's address under its plain name, or null.
    const void* Find(const char* name) const;

#if defined(_WIN32)
    // The names of the module's export directory, as the loader sees them, and how many entry
    // points the directory has (named or not).
    struct ExportDirectory {
        std::vector<std::string> names;
        unsigned entryPoints = 0;
    };
    ExportDirectory ReadExportDirectory() const;
#endif

    // The one instance of the test process.
    static const LoadedLibrary& Quillon();

  private:
    std::string path_;
    void* handle_ = nullptr;
};
