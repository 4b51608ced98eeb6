// pixhost run PLUGIN FILTER [VALUE...] -i IN.png -o OUT.png
// Runs one filter of a plug-in on IN (lent as a host lends its layer) and writes the result.
// FILTER is its English name, its own name in UTF-8 or its index as `pixhost list` shows them;
// VALUEs are checked against the parameters' ranges and missing ones take the defaults. A progress
// bar shows on a terminal; Ctrl-C cancels through the progress callback, and then nothing is
// written.
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "code_page.h"
#include "command.h"
#include "filter_progress.h"
#include "help_text.h"
#include "host_error.h"
#include "lent_surface.h"
#include "pixel_limit.h"
#include "plugin_library.h"
#include "png_file.h"
#include "tone_definition.h"

namespace pixhost {

namespace {

std::string RunUsage() {
    return "PLUGIN FILTER [VALUE...] -i IN.png -o OUT.png [--max-pixels N]";
}

bool IsIndex(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The filter's code page 932 name for a UTF-8 one; empty when it has none.
std::string Cp932NameOf(const std::string& name) {
    try {
        return Utf8ToCp932(name);
    } catch (const HostError&) {
        return {};
    }
}

const PluginFilter& ChooseFilter(const std::vector<PluginFilter>& filters, const std::string& given,
                                 std::string_view plugin) {
    if (IsIndex(given)) {
        const std::optional<int> index = ParseWholeNumber(given);
        if (index && size_t(*index) < filters.size()) return filters[size_t(*index)];
        throw UsageError("no filter " + given + " in " + std::string(plugin) + " (indexes 0.." +
                         std::to_string(int(filters.size()) - 1) + ")");
    }
    for (const PluginFilter& filter : filters) {
        if (!filter.englishName.empty() && SameIgnoringCase(filter.englishName, given)) {
            return filter;
        }
    }
    const std::string name = Cp932NameOf(given);
    for (const PluginFilter& filter : filters) {
        if (!name.empty() && filter.name == name) return filter;
    }
    throw UsageError("unknown filter '" + given + "' in " + std::string(plugin) +
                     " ('pixhost list " + std::string(plugin) + "' shows its filters)");
}

// One value per parameter: those given, checked against their ranges, then the defaults.
std::vector<int32_t> FilterValues(const PluginFilter& filter,
                                  const std::vector<std::string>& given) {
    const std::string filterName = ShownName(filter.englishName, filter.name);
    if (given.size() > filter.params.size()) {
        throw UsageError(filterName + " takes " + std::to_string(filter.params.size()) +
                         " values, " + std::to_string(given.size()) + " given");
    }
    std::vector<int32_t> values = filter.Defaults();
    for (size_t i = 0; i < given.size(); ++i) {
        const PluginParam& param = filter.params[i];
        const std::string what = ShownName(param.englishName, param.name) + " of " + filterName;
        const std::optional<int> value = ParseWholeNumber(given[i]);
        if (!value) {
            throw UsageError("bad value '" + given[i] + "' for " + what + ": not a whole number");
        }
        if (*value < param.minimum || *value > param.maximum) {
            throw UsageError("value " + given[i] + " for " + what + " is out of range " +
                             std::to_string(param.minimum) + ".." + std::to_string(param.maximum));
        }
        values[i] = *value;
    }
    return values;
}

std::string RunHelp() {
    return Paragraph(
               "Runs one filter of a plug-in on IN.png, lent to it as a host lends a layer, and "
               "writes the result to OUT.png. A progress bar shows on a terminal; Ctrl-C cancels "
               "the run and nothing is written.") +
           ArgumentHelp("PLUGIN", "tamarind or Rozadiv, in any letter case") +
           ArgumentHelp("FILTER",
                        "its English name (colour-to-transparent), its own name in UTF-8 or its "
                        "index, as 'pixhost list' shows them") +
           ArgumentHelp("VALUE...",
                        "the filter's parameters in order, each within its range; those not "
                        "given take their defaults") +
           ArgumentHelp("-i IN.png", "the image to filter") +
           ArgumentHelp("-o OUT.png", "the result, written whole or not at all") + MaxPixelsHelp();
}

void RunFilter(Arguments given) {
    const ParsedArguments arguments(given, {{"-i", "IN.png"}, {"-o", "OUT.png"}, kMaxPixelsOption});
    const std::vector<std::string> positional = arguments.PositionalAtLeast({"PLUGIN", "FILTER"});
    const std::string_view pluginName = KnownPluginName(positional[0]);
    const std::string& input = arguments.Required("-i");
    const std::string& output = arguments.Required("-o");

    const PluginLibrary plugin(pluginName);
    const std::vector<PluginFilter> filters = plugin.Filters();
    const PluginFilter& filter = ChooseFilter(filters, positional[1], pluginName);
    const std::vector<int32_t> values =
        FilterValues(filter, {positional.begin() + 2, positional.end()});
    RequireToneDefinition(pluginName, filter);

    LentSurface surface(ReadPng(input, MaxPixels(arguments)));
    {
        // The short English name keeps the bar within one line, and shows on any terminal.
        const FilterProgress progress(filter.englishName.empty() ? Cp932ToUtf8(filter.name)
                                                                 : filter.englishName);
        plugin.Run(filter, values, surface.Record(), progress.Callback());
        if (progress.Cancelled()) throw HostError("cancelled: nothing written", kExitCancelled);
    }
    WritePng(output, surface.Pixels());
}

}  // namespace

const Command kRunCommand{"run", RunUsage, RunHelp, RunFilter};

}  // namespace pixhost
