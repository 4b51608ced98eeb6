#include "tone_definition.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "host_error.h"
#include "library_folder.h"

namespace pixhost {

void RequireToneDefinition(std::string_view plugin, const PluginFilter& filter) {
    if (plugin != "tamarind" || filter.englishName != "screen-tone") return;
    const std::filesystem::path definition = ExecutableFolder() / "Filter" / "tone_def.txt";
    std::error_code error;
    if (std::filesystem::is_regular_file(definition, error)) return;
    throw HostError("screen-tone needs its definition " + definition.string() +
                    " (copy the Filter folder beside pixhost)");
}

}  // namespace pixhost
