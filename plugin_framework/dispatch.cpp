#include "dispatch.h"

#include <cstring>

#include "floating_point_state.h"
#include "surface.h"

namespace plugin {

int32_t FindFilter(const char* name) {
    const Catalogue& catalogue = PluginCatalogue();
    for (int32_t i = 0; i < catalogue.visibleCount; ++i) {
        if (std::strcmp(name, catalogue.slots[i].name) == 0) return i;
    }
    return catalogue.visibleCount;
}

const FilterEntry* EntryAt(int32_t filterIndex) {
    const std::span<const FilterEntry> slots = PluginCatalogue().slots;
    if (filterIndex < 0 || std::size_t(filterIndex) >= slots.size()) return nullptr;
    return &slots[filterIndex];
}

namespace {

// Out of memory or anything else: the filter's buffers are freed by their owners on the way
// out, the pixels already written stay, and the frame goes on as after a cancel.
void RunFilter(const FilterEntry* entry, Surface& surface, int32_t count,
               const int32_t* values) noexcept {
    if (entry == nullptr || entry->run == nullptr || count < entry->minimumCount) return;
    try {
        KnownFloatingPointState floatingPoint;
        entry->run(surface, values);
    } catch (...) {
    }
}

}  // namespace

int32_t ExecuteFilter(const char* name, SurfaceRecord* record, int32_t count,
                      const int32_t* values) {
    const FilterEntry* entry = EntryAt(FindFilter(name));
    Surface surface;
    surface.Attach(record);
    RunFilter(entry, surface, count, values);
    surface.Record().modified = 1;
    surface.Detach();
    return 0;
}

}  // namespace plugin
