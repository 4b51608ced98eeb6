// Short English names for every filter the plug-ins list, for users who cannot read the
// plug-ins' own Japanese names or whose machines have no font for them. pixhost accepts them
// beside the plug-ins' names and indexes and shows them beside the plug-ins' names.
//
// A plain table with no dependencies, so that other tools (the reference generator) can
// include it as it is. Indexes are the plug-in's EnumFilter indexes; the names are lower-case
// ASCII words joined by hyphens, unique within their plug-in.
#pragma once

#include <cstdint>

namespace pixhost {

struct FilterEnglishName {
    const char* plugin;  // as pixhost names it: "tamarind", "Rozadiv"
    int32_t index;
    const char* name;
};

inline constexpr FilterEnglishName kFilterEnglishNames[] = {
    {"tamarind", 0, "rotate-vertical"},
    {"tamarind", 1, "rotate-horizontal"},
    {"tamarind", 2, "colour-to-transparent"},
    {"tamarind", 3, "cylinder-map"},
    {"tamarind", 4, "sphere-map"},
    {"tamarind", 5, "reduce-seams"},
    {"tamarind", 6, "drop-shadow"},
    {"tamarind", 7, "interference-wave"},
    {"tamarind", 8, "wobble"},
    {"tamarind", 9, "screen-tone"},
    {"tamarind", 10, "shrink-alpha-edge"},
    {"tamarind", 11, "expand-alpha-edge"},
    {"Rozadiv", 0, "order-3x3"},
    {"Rozadiv", 1, "mean-3x3"},
    {"Rozadiv", 2, "blur"},
    {"Rozadiv", 3, "alpha-blur"},
    {"Rozadiv", 4, "bleed"},
};

}  // namespace pixhost
