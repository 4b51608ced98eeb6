// The plug-ins' catalogues as JSON, for scripts (pixhost list --json):
//
//   {"plugins": [
//     {"name": "tamarind", "filters": [
//       {"index": 0, "englishName": "rotate-vertical", "name": "縦回転", "parameters": [
//         {"englishName": "angle", "name": "角度", "minimum": 0, "maximum": 180, "default": 30,
//          "minimumText": "  0", "maximumText": "180", "defaultText": " 30"}, ...]}, ...]},
//     {"name": "Rozadiv", "error": "plug-in Rozadiv not found (...)"}]}
//
// Names are UTF-8; the texts are the plug-in's ParamToString of each value; a filter or a
// parameter without an English name has null there. A plug-in that does not load has its error
// instead of filters.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plugin_library.h"

namespace pixhost {

// One element of "plugins".
std::string PluginJson(const PluginLibrary& plugin);
std::string MissingPluginJson(std::string_view name, std::string_view error);

// The whole document around the elements, ending with a newline.
std::string CataloguesJson(std::span<const std::string> plugins);

}  // namespace pixhost
