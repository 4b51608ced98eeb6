#include "plugin_library.h"

#include <cstring>
#include <filesystem>

#include "arguments.h"
#include "code_page.h"
#include "filter_english_names.h"
#include "host_error.h"
#include "library_folder.h"

namespace pixhost {

namespace {

constexpr std::string_view kPluginNames[] = {"tamarind", "Rozadiv"};

// Bounds on what a catalogue lists, so that a plug-in that never answers -1 cannot hold the
// host in a loop.
constexpr int32_t kMostFilters = 256;
constexpr int32_t kMostParams = 64;

// The plug-in writes at most the documented sizes; the host gives more and ends the text
// itself, so a longer answer is cut rather than read past.
constexpr size_t kTextBuffer = 256;

std::string TextOf(const char* buffer) {
    return std::string(buffer, strnlen(buffer, kTextBuffer - 1));
}

std::filesystem::path PluginPath(std::string_view name) {
    return LibraryFolder() / (std::string(name) + ".so");
}

SharedLibrary LoadPlugin(std::string_view name) {
    const std::filesystem::path path = PluginPath(name);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        throw HostError("plug-in " + std::string(name) + " not found (" + path.string() + ")");
    }
    return SharedLibrary(path, "plug-in " + std::string(name));
}

std::string EnglishNameOf(std::string_view plugin, int32_t index) {
    for (const FilterEnglishName& entry : kFilterEnglishNames) {
        if (entry.plugin == plugin && entry.index == index) return entry.name;
    }
    return {};
}

std::string EnglishNameOf(std::string_view plugin, int32_t filterIndex, int32_t parameterIndex) {
    for (const ParameterEnglishName& entry : kParameterEnglishNames) {
        if (entry.plugin == plugin && entry.filterIndex == filterIndex &&
            entry.parameterIndex == parameterIndex) {
            return entry.name;
        }
    }
    return {};
}

}  // namespace

std::string ShownName(const std::string& englishName, const std::string& cp932Name) {
    const std::string own = Cp932ToUtf8(cp932Name);
    return englishName.empty() ? own : englishName + " (" + own + ")";
}

std::vector<int32_t> PluginFilter::Defaults() const {
    std::vector<int32_t> values;
    for (const PluginParam& param : params) values.push_back(param.defaultValue);
    return values;
}

std::span<const std::string_view> PluginNames() {
    return kPluginNames;
}

std::string_view KnownPluginName(std::string_view name) {
    for (const std::string_view known : kPluginNames) {
        if (SameIgnoringCase(known, name)) return known;
    }
    std::string names;
    for (const std::string_view known : kPluginNames) {
        if (!names.empty()) names += ", ";
        names += known;
    }
    throw UsageError("unknown plug-in '" + std::string(name) + "' (plug-ins: " + names + ")");
}

PluginLibrary::PluginLibrary(std::string_view name)
    : name_(name),
      library_(LoadPlugin(name)),
      enumFilter_(reinterpret_cast<PluginEnumFilter>(library_.Find("EnumFilter"))),
      enumParams_(reinterpret_cast<PluginEnumParams>(library_.Find("EnumParams"))),
      paramToString_(reinterpret_cast<PluginParamToString>(library_.Find("ParamToString"))),
      processFilter_(reinterpret_cast<PluginProcessFilter>(library_.Find("ProcessFilter"))) {}

std::vector<PluginFilter> PluginLibrary::Filters() const {
    std::vector<PluginFilter> filters;
    for (int32_t index = 0; index < kMostFilters; ++index) {
        char name[kTextBuffer] = {};
        if (enumFilter_(name, index) != 0) break;
        PluginFilter filter{index, TextOf(name), EnglishNameOf(name_, index), {}};
        filter.params = Params(filter.name, index);
        filters.push_back(std::move(filter));
    }
    return filters;
}

std::vector<PluginParam> PluginLibrary::Params(const std::string& filterName,
                                               int32_t filterIndex) const {
    std::vector<PluginParam> params;
    for (int32_t index = 0; index < kMostParams; ++index) {
        char name[kTextBuffer] = {};
        PluginParam param;
        if (enumParams_(filterName.c_str(), name, &param.minimum, &param.maximum,
                        &param.defaultValue, index) != 0) {
            break;
        }
        param.name = TextOf(name);
        param.englishName = EnglishNameOf(name_, filterIndex, index);
        param.defaultText = DisplayText(filterName, index, param.defaultValue);
        param.minimumText = DisplayText(filterName, index, param.minimum);
        param.maximumText = DisplayText(filterName, index, param.maximum);
        params.push_back(std::move(param));
    }
    return params;
}

std::string PluginLibrary::DisplayText(const std::string& filterName, int32_t index,
                                       int32_t value) const {
    char text[kTextBuffer] = {};
    paramToString_(filterName.c_str(), index, text, value);
    return TextOf(text);
}

void PluginLibrary::Run(const PluginFilter& filter, std::span<const int32_t> values,
                        SurfaceRecord& record, ProgressCallback callback) const {
    // A filter without parameters still gets a valid (empty) array.
    const int32_t none = 0;
    processFilter_(filter.name.c_str(), &record, int32_t(values.size()),
                   values.empty() ? &none : values.data(), callback);
}

}  // namespace pixhost
