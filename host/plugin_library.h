// A filter plug-in loaded as a host loads it: from ../lib/<name>.so beside pixhost, its
// catalogue read through EnumFilter, EnumParams and ParamToString, and a filter run through
// ProcessFilter on an image the host lends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin_api.h"
#include "shared_library.h"

namespace pixhost {

// "red (赤)": the English name with the plug-in's own in UTF-8, for messages and listings; the
// plug-in's alone when there is no English one.
std::string ShownName(const std::string& englishName, const std::string& cp932Name);

// Names are the plug-in's code page 932 bytes.
struct PluginParam {
    std::string name;
    std::string englishName;  // from filter_english_names.h; empty for a parameter it lacks
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t defaultValue = 0;
    // ParamToString of the default and of the range's ends
    std::string defaultText;
    std::string minimumText;
    std::string maximumText;
};

struct PluginFilter {
    int32_t index = 0;
    std::string name;
    std::string englishName;  // from filter_english_names.h; empty for a filter it lacks
    std::vector<PluginParam> params;

    std::vector<int32_t> Defaults() const;
};

// The plug-ins pixhost knows, in the order it lists them.
std::span<const std::string_view> PluginNames();

// The known name that matches regardless of case, or a HostError listing the known ones.
std::string_view KnownPluginName(std::string_view name);

class PluginLibrary {
  public:
    // Throws HostError "plug-in NAME not found (PATH)" when its library is not there, and
    // "cannot load plug-in NAME: ..." when it cannot be loaded or lacks an export.
    explicit PluginLibrary(std::string_view name);

    std::string_view name() const { return name_; }

    // Every filter EnumFilter lists, with its parameters.
    std::vector<PluginFilter> Filters() const;

    // The filter run through ProcessFilter with the values (one per parameter) on the record.
    void Run(const PluginFilter& filter, std::span<const int32_t> values, SurfaceRecord& record,
             ProgressCallback callback) const;

  private:
    std::vector<PluginParam> Params(const std::string& filterName, int32_t filterIndex) const;
    std::string DisplayText(const std::string& filterName, int32_t index, int32_t value) const;

    std::string name_;
    SharedLibrary library_;
    PluginEnumFilter enumFilter_;
    PluginEnumParams enumParams_;
    PluginParamToString paramToString_;
    PluginProcessFilter processFilter_;
};

}  // namespace pixhost
