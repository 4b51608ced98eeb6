// pixhost list [PLUGIN]
// Every filter of the plug-ins (or of the one named), names in UTF-8, with each parameter's
// range, default and the default's display text. A plug-in whose library is missing is listed
// as not found without hiding the others; named alone, it is an error.
#include <cstdio>
#include <string>

#include "arguments.h"
#include "code_page.h"
#include "command.h"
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
    return "[" + names + "]";
}

std::string ParamLine(const PluginParam& param) {
    return "      " + Cp932ToUtf8(param.name) + ": min " + std::to_string(param.minimum) +
           ", max " + std::to_string(param.maximum) + ", default " +
           std::to_string(param.defaultValue) + ", shown \"" + Cp932ToUtf8(param.defaultText) +
           "\"\n";
}

// The whole listing is built before anything is printed, so a failure prints only its line.
std::string Listing(const PluginLibrary& plugin) {
    const std::vector<PluginFilter> filters = plugin.Filters();
    std::string text =
        std::string(plugin.name()) + ": " + std::to_string(filters.size()) + " filters\n";
    for (const PluginFilter& filter : filters) {
        text += "  " + std::to_string(filter.index) + " " + Cp932ToUtf8(filter.name);
        text += filter.params.empty() ? " (no parameters)\n" : "\n";
        for (const PluginParam& param : filter.params) text += ParamLine(param);
    }
    return text;
}

void RunList(Arguments given) {
    const ParsedArguments arguments(given, {});
    const std::vector<std::string> named = arguments.PositionalAtLeast({});
    if (named.size() > 1) arguments.Positional({"PLUGIN"});  // refuses the extra one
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

}  // namespace

const Command kListCommand{"list", ListUsage, RunList};

}  // namespace pixhost
