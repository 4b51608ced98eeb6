// pixhost list [PLUGIN] [--json]
// Every filter of the plug-ins (or of the one named), its English name beside its own in UTF-8,
// with each parameter's names, range, default and the default's display text; with --json, the same
// catalogue as JSON for scripts. A plug-in whose library is missing is listed as not found
// without hiding the others; named alone, it is an error.
#include <algorithm>
#include <cstdio>
#include <string>

#include "arguments.h"
#include "catalogue_json.h"
#include "code_page.h"
#include "command.h"
#include "help_text.h"
#include "host_error.h"
#include "plugin_library.h"

namespace pixhost {

namespace {

std::string ListUsage() {
    std::string names;
    for (const std::string_view name : PluginNames()) {
        if (!names.empty()) names += "|";
        names += name;
    }
    return "[" + names + "] [--json]";
}

// "      red (赤): min 0, max 255, default 255, shown "255"".
std::string ParamLine(const PluginParam& param) {
    return "      " + ShownName(param.englishName, param.name) + ": min " +
           std::to_string(param.minimum) + ", max " + std::to_string(param.maximum) + ", default " +
           std::to_string(param.defaultValue) + ", shown \"" + Cp932ToUtf8(param.defaultText) +
           "\"\n";
}

// "  2 colour-to-transparent  指定色を透明化": the indexes right-aligned and the English names
// padded to one width, so that the names line up past index 9 too.
std::string FilterLine(const PluginFilter& filter, size_t indexWidth, size_t englishWidth) {
    std::string index = std::to_string(filter.index);
    index.insert(0, indexWidth - std::min(indexWidth, index.size()), ' ');
    std::string english = filter.englishName;
    english.resize(englishWidth, ' ');
    return "  " + index + " " + english + "  " + Cp932ToUtf8(filter.name);
}

// The whole listing is built before anything is printed, so a failure prints only its line.
std::string Listing(const PluginLibrary& plugin) {
    const std::vector<PluginFilter> filters = plugin.Filters();
    size_t englishWidth = 0;
    for (const PluginFilter& filter : filters) {
        englishWidth = std::max(englishWidth, filter.englishName.size());
    }
    const size_t indexWidth = std::to_string(filters.empty() ? 0 : filters.size() - 1).size();
    std::string text =
        std::string(plugin.name()) + ": " + std::to_string(filters.size()) + " filters\n";
    for (const PluginFilter& filter : filters) {
        text += FilterLine(filter, indexWidth, englishWidth);
        text += filter.params.empty() ? " (no parameters)\n" : "\n";
        for (const PluginParam& param : filter.params) text += ParamLine(param);
    }
    return text;
}

std::string ListHelp() {
    return Paragraph(
               "Lists every filter of the plug-ins, or of the one named: its index, its English "
               "name and its own name, then each parameter's English and own name, range, "
               "default and the default as the plug-in shows it. A plug-in whose library is "
               "missing is named as "
               "not found.") +
           ArgumentHelp("--json",
                        "the same catalogue as JSON, for scripts: names in UTF-8, each "
                        "parameter's range and default with their display texts");
}

void PrintListing(const std::vector<std::string>& named) {
    if (named.size() == 1) {
        std::fputs(Listing(PluginLibrary(KnownPluginName(named[0]))).c_str(), stdout);
        return;
    }
    std::string text;
    for (const std::string_view name : PluginNames()) {
        try {
            text += Listing(PluginLibrary(name));
        } catch (const HostError& error) {
            text += std::string(error.what()) + "\n";
        }
    }
    std::fputs(text.c_str(), stdout);
}

void PrintJson(const std::vector<std::string>& named) {
    std::vector<std::string> plugins;
    if (named.size() == 1) {
        plugins.push_back(PluginJson(PluginLibrary(KnownPluginName(named[0]))));
    } else {
        for (const std::string_view name : PluginNames()) {
            try {
                plugins.push_back(PluginJson(PluginLibrary(name)));
            } catch (const HostError& error) {
                plugins.push_back(MissingPluginJson(name, error.what()));
            }
        }
    }
    std::fputs(CataloguesJson(plugins).c_str(), stdout);
}

void RunList(Arguments given) {
    const ParsedArguments arguments(given, {{"--json", ""}});
    const std::vector<std::string> named = arguments.PositionalAtLeast({});
    if (named.size() > 1) arguments.Positional({"PLUGIN"});  // refuses the extra one
    if (arguments.Has("--json")) {
        PrintJson(named);
    } else {
        PrintListing(named);
    }
}

}  // namespace

const Command kListCommand{"list", ListUsage, ListHelp, RunList};

}  // namespace pixhost
