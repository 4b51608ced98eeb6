// What a plug-in gives the framework: its catalogue. This is the whole interface between the
// shared framework (the five exports, lookup, the Execute frame, progress, Surface) and one
// plug-in. A plug-in defines PluginCatalogue() once and nothing else:
//
//   const plugin::Catalogue& plugin::PluginCatalogue() {
//       static constexpr FilterEntry kSlots[] = {
//           // name (cp932 bytes), parameters, minimum count, how it runs
//           {"\x8b\x85...", kSphereParams, 0, Run<SphereMap, NoArguments>},
//           ...
//       };
//       static constexpr Catalogue kCatalogue{kSlots, /*visibleCount=*/12, FormatValue};
//       return kCatalogue;
//   }
//
// Adding a filter is writing its function, int32_t Name(Surface&, arguments...), returning 0
// when done and -1 when cancelled, and naming it in its slot's Run<Name, Conversion>.
// The conversion turns the host's ParamValues into the function's arguments
// (a tuple, in order). Inside, a filter reports through ReportProgress (progress.h) and keeps
// its working memory in WorkingBuffer (allocation.h), so every exit frees it and a test can
// make the allocation fail; whatever it throws stops at the Execute frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <tuple>

#include "plugin_api.h"
#include "surface.h"

namespace plugin {

struct ParamDescriptor {
    const char* name;  // cp932 bytes
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
};

// Converts the ParamValues (at least the slot's minimum count of them) and runs the filter.
using FilterRun = void (*)(Surface& surface, const int32_t* values);

struct FilterEntry {
    const char* name;  // NUL-terminated cp932 bytes, at most 63 of them
    std::span<const ParamDescriptor> params;
    int32_t minimumCount;  // fewer values skip the filter; 0 runs it whatever the count
    FilterRun run;
};

// The display text of a value; text has room for kParamTextBytes.
constexpr int kParamTextBytes = 32;
using ValueFormatter = void (*)(int32_t filterIndex, int32_t paramIndex, int32_t value, char* text);

struct Catalogue {
    // Slot order is filter index order. Only the first visibleCount slots are listed and can
    // be found by name; a name that matches none of them has the index visibleCount, which
    // selects the next slot when there is one and no filter otherwise.
    std::span<const FilterEntry> slots;
    int32_t visibleCount;
    ValueFormatter formatValue;
};

// Defined by each plug-in.
const Catalogue& PluginCatalogue();

// The run of a filter function taking the Surface and the converted arguments.
template <auto filter, auto convert>
void Run(Surface& surface, const int32_t* values) {
    std::apply([&](const auto&... arguments) { filter(surface, arguments...); }, convert(values));
}

// The conversion of a filter that takes nothing after the Surface.
constexpr std::tuple<> NoArguments(const int32_t*) {
    return {};
}

// Writes a display text ("%3d" and the like).
template <typename Value>
void FormatText(char* text, const char* format, Value value) {
    std::snprintf(text, kParamTextBytes, format, value);
}

constexpr bool NameFitsSlot(const char* name) {
    int length = 0;
    while (name[length] != '\0') ++length;
    return length < PLUGIN_NAME_BYTES;
}

constexpr bool AllNamesFit(std::span<const FilterEntry> slots) {
    for (const FilterEntry& entry : slots) {
        if (!NameFitsSlot(entry.name)) return false;
        for (const ParamDescriptor& param : entry.params) {
            if (!NameFitsSlot(param.name)) return false;
        }
    }
    return true;
}

}  // namespace plugin
