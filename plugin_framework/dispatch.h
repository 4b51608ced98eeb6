// Lookup and the Execute frame, shared by the five exports.
#pragma once

#include <cstdint>

#include "catalogue.h"
#include "plugin_api.h"

namespace plugin {

// The index of the first visible slot whose name equals the given one byte for byte (case
// counts), or the visible count when none does.
int32_t FindFilter(const char* name);

// The slot of a filter index, or null when the index has none.
const FilterEntry* EntryAt(int32_t filterIndex);

// Execute: attach, run the filter when enough values were given, set modified, detach. Nothing
// a filter throws gets past it; the record always comes back with modified = 1.
int32_t ExecuteFilter(const char* name, SurfaceRecord* record, int32_t count,
                      const int32_t* values);

}  // namespace plugin
