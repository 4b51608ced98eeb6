// The five exports. Each is a thin entry over the framework; the catalogue exports read
// constant data only, and nothing thrown inside crosses any of them.
#include <cstring>

#include "catalogue.h"
#include "dispatch.h"
#include "plugin_api.h"
#include "progress.h"

namespace {

void CopyName(char* destination, const char* name) {
    std::memcpy(destination, name, std::strlen(name) + 1);
}

}  // namespace

extern "C" {

int32_t PLUGIN_STDCALL EnumFilter(char* name, int32_t index) {
    const plugin::Catalogue& catalogue = plugin::PluginCatalogue();
    if (index < 0 || index >= catalogue.visibleCount) return -1;
    CopyName(name, catalogue.slots[index].name);
    return 0;
}

int32_t PLUGIN_STDCALL EnumParams(const char* filterName, char* paramName, int32_t* minimum,
                                  int32_t* maximum, int32_t* defaultValue, int32_t paramIndex) {
    const plugin::FilterEntry* entry = plugin::EntryAt(plugin::FindFilter(filterName));
    if (entry == nullptr || paramIndex < 0 || std::size_t(paramIndex) >= entry->params.size()) {
        return -1;
    }
    const plugin::ParamDescriptor& param = entry->params[paramIndex];
    *minimum = param.minimum;
    *maximum = param.maximum;
    *defaultValue = param.defaultValue;
    CopyName(paramName, param.name);
    return 0;
}

int32_t PLUGIN_STDCALL ParamToString(const char* filterName, int32_t paramIndex, char* text,
                                     int32_t value) {
    plugin::PluginCatalogue().formatValue(plugin::FindFilter(filterName), paramIndex, value, text);
    return 0;
}

int32_t PLUGIN_STDCALL Execute(const char* filterName, SurfaceRecord* record, int32_t count,
                               const int32_t* values) {
    return plugin::ExecuteFilter(filterName, record, count, values);
}

int32_t PLUGIN_STDCALL ProcessFilter(const char* filterName, SurfaceRecord* record, int32_t count,
                                     const int32_t* values, ProgressCallback callback) {
    const plugin::CurrentCallbackScope scope(callback);
    plugin::ExecuteFilter(filterName, record, count, values);
    return 0;
}
}
