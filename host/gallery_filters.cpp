// The filter section: every filter of every plug-in that loads, run at its defaults on the
// filter sample, each shown even when it leaves the image as it was. A plug-in that does not
// load is named in the title instead of stopping the gallery.
#include <cstdio>
#include <optional>

#include "code_page.h"
#include "filter_progress.h"
#include "gallery.h"
#include "host_error.h"
#include "lent_surface.h"
#include "plugin_library.h"

namespace pixhost {

namespace {

// "filter_tamarind_02": names that sort in catalogue order and need no escaping.
std::string FileName(std::string_view plugin, int32_t index) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", int(index));
    return "filter_" + std::string(plugin) + "_" + number;
}

void AddPluginTiles(const GalleryContext& context, const PluginLibrary& plugin,
                    GallerySection& section) {
    for (const PluginFilter& filter : plugin.Filters()) {
        LentSurface surface(context.samples.filterSample);
        plugin.Run(filter, filter.Defaults(), surface.Record(), SilentProgress());
        const std::string caption = std::string(plugin.name()) + " " +
                                    std::to_string(filter.index) + " " + filter.englishName + " " +
                                    Cp932ToUtf8(filter.name);
        section.tiles.push_back(
            context.Write(FileName(plugin.name(), filter.index), surface.Pixels(), caption));
    }
}

}  // namespace

GallerySection FilterSection(const GalleryContext& context) {
    GallerySection section{"Filters at their defaults on the filter sample", {}};
    std::string missing;
    for (const std::string_view name : PluginNames()) {
        std::optional<PluginLibrary> plugin;
        try {
            plugin.emplace(name);
        } catch (const HostError& error) {
            missing += std::string(missing.empty() ? "" : "; ") + error.what();
            continue;
        }
        AddPluginTiles(context, *plugin, section);
    }
    if (!missing.empty()) section.title += " (" + missing + ")";
    return section;
}

}  // namespace pixhost
