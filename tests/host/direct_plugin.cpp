#include "direct_plugin.h"

#include <dlfcn.h>
#include <iconv.h>

#include <cstring>
#include <stdexcept>

#include "filter_english_names.h"
#include "host_image.h"
#include "plugin_api.h"

namespace pixhost_test {

namespace {

int32_t NeverCancel(int32_t, int32_t) {
    return 0;
}

std::string Convert(const std::string& text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv");
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* at = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &at, &outLeft);
    iconv_close(converter);
    if (result == size_t(-1)) throw std::runtime_error("cannot convert " + text);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::vector<int32_t> DirectFilter::Defaults() const {
    std::vector<int32_t> values;
    for (const DirectParam& param : params) values.push_back(param.defaultValue);
    return values;
}

std::filesystem::path LibraryFolder() {
    return PLUGIN_FOLDER;
}

std::vector<std::string> BuiltPlugins() {
    std::vector<std::string> built;
    for (const char* name : {"tamarind", "Rozadiv"}) {
        if (std::filesystem::exists(LibraryFolder() / (std::string(name) + ".so"))) {
            built.push_back(name);
        }
    }
    return built;
}

DirectPlugin::DirectPlugin(const std::string& name)
    : handle_(dlopen((LibraryFolder() / (name + ".so")).c_str(), RTLD_NOW | RTLD_LOCAL)) {}

DirectPlugin::~DirectPlugin() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* DirectPlugin::Find(const char* name) const {
    void* address = dlsym(handle_, name);
    if (address == nullptr) throw std::runtime_error(std::string("no export ") + name);
    return address;
}

std::vector<DirectFilter> DirectPlugin::Filters() const {
    const auto enumFilter = reinterpret_cast<PluginEnumFilter>(Find("EnumFilter"));
    const auto enumParams = reinterpret_cast<PluginEnumParams>(Find("EnumParams"));
    const auto paramToString = reinterpret_cast<PluginParamToString>(Find("ParamToString"));
    std::vector<DirectFilter> filters;
    char name[PLUGIN_NAME_BYTES] = {};
    for (int32_t index = 0; enumFilter(name, index) == 0; ++index) {
        DirectFilter filter{name, {}};
        DirectParam param;
        for (int32_t p = 0; enumParams(filter.name.c_str(), name, &param.minimum, &param.maximum,
                                       &param.defaultValue, p) == 0;
             ++p) {
            param.name = name;
            const auto textOf = [&](int32_t value) {
                char text[64] = {};
                paramToString(filter.name.c_str(), p, text, value);
                return std::string(text);
            };
            param.defaultText = textOf(param.defaultValue);
            param.minimumText = textOf(param.minimum);
            param.maximumText = textOf(param.maximum);
            filter.params.push_back(param);
        }
        filters.push_back(filter);
    }
    return filters;
}

Picture DirectPlugin::Run(const std::string& filterName, const std::vector<int32_t>& values,
                          const Picture& picture) const {
    const auto processFilter = reinterpret_cast<PluginProcessFilter>(Find("ProcessFilter"));
    plugin_test::HostImage image(picture.width, picture.height, 0, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            image.At(x, y) = picture.pixels[size_t(y) * picture.width + x];
        }
    }
    const int32_t none = 0;
    processFilter(filterName.c_str(), image.Record(), int32_t(values.size()),
                  values.empty() ? &none : values.data(), NeverCancel);
    return {picture.width, picture.height, image.Pixels()};
}

std::string EnglishNameOf(const std::string& plugin, size_t index) {
    for (const pixhost::FilterEnglishName& entry : pixhost::kFilterEnglishNames) {
        if (entry.plugin == plugin && size_t(entry.index) == index) return entry.name;
    }
    return {};
}

std::string EnglishNameOf(const std::string& plugin, size_t filterIndex, size_t parameterIndex) {
    for (const pixhost::ParameterEnglishName& entry : pixhost::kParameterEnglishNames) {
        if (entry.plugin == plugin && size_t(entry.filterIndex) == filterIndex &&
            size_t(entry.parameterIndex) == parameterIndex) {
            return entry.name;
        }
    }
    return {};
}

std::string Utf8Of(const std::string& cp932) {
    return Convert(cp932, "UTF-8", "CP932");
}

std::string Cp932Of(const std::string& utf8) {
    return Convert(utf8, "CP932", "UTF-8");
}

}  // namespace pixhost_test
