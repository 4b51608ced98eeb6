// Every slot of the plug-in linked in (the unlisted one included), with the name that reaches
// it and its parameters' default values: what the per-plug-in suites of this folder run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue.h"

namespace plugin_test {

struct Slot {
    int32_t index;
    std::string name;  // the listed name, or one that matches none (the unlisted slot)
    std::vector<int32_t> values;
};

inline void PrintTo(const Slot& slot, std::ostream* out) {
    *out << "slot " << slot.index;
}

inline std::vector<Slot> EverySlot() {
    const plugin::Catalogue& catalogue = plugin::PluginCatalogue();
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < catalogue.slots.size(); ++i) {
        const plugin::FilterEntry& entry = catalogue.slots[i];
        Slot slot{int32_t(i), int32_t(i) < catalogue.visibleCount ? entry.name : "?", {}};
        for (const plugin::ParamDescriptor& param : entry.params) {
            slot.values.push_back(param.defaultValue);
        }
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace plugin_test
