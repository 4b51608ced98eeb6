// A filter plug-in loaded into the test program as a host loads it: its catalogue read through
// its exports, and its filters run through ProcessFilter on an image lent the way the plug-in
// tests lend one, independently of pixhost's own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace pixhost_test {

struct DirectParam {
    std::string name;  // cp932
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t defaultValue = 0;
    std::string defaultText;  // ParamToString of the default, the minimum and the maximum
    std::string minimumText;
    std::string maximumText;
};

struct DirectFilter {
    std::string name;  // cp932
    std::vector<DirectParam> params;
    std::vector<int32_t> Defaults() const;
};

class DirectPlugin {
  public:
    // The plug-in beside the built libraries; see Loaded().
    explicit DirectPlugin(const std::string& name);
    ~DirectPlugin();
    DirectPlugin(const DirectPlugin&) = delete;
    DirectPlugin& operator=(const DirectPlugin&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    std::vector<DirectFilter> Filters() const;
    // The picture after the filter ran on it with the values, never cancelled.
    Picture Run(const std::string& filterName, const std::vector<int32_t>& values,
                const Picture& picture) const;

  private:
    void* Find(const char* name) const;
    void* handle_;
};

// The plug-ins pixhost knows whose libraries this build made, and the folder they are in.
std::vector<std::string> BuiltPlugins();
std::filesystem::path LibraryFolder();

// The English name that pixhost gives the plug-in's filter at the index, or empty.
std::string EnglishNameOf(const std::string& plugin, size_t index);
// The same for the filter's parameter.
std::string EnglishNameOf(const std::string& plugin, size_t filterIndex, size_t parameterIndex);

// glibc's conversion of code page 932 bytes to UTF-8, and back.
std::string Utf8Of(const std::string& cp932);
std::string Cp932Of(const std::string& utf8);

}  // namespace pixhost_test
