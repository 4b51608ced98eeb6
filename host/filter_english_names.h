// Short English names for every filter the plug-ins list, and for its parameters, for users who
// cannot read the plug-ins' own Japanese names or whose machines have no font for them. pixhost
// accepts the filters' names beside the plug-ins' names and indexes, and shows both beside the
// plug-ins' names.
//
// Plain tables with no dependencies, so that other tools (the reference generator) can include
// them as they are. Indexes are the plug-in's EnumFilter and EnumParams indexes; the names are
// lower-case ASCII words joined by hyphens, a filter's unique within its plug-in and a
// parameter's within its filter.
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

struct ParameterEnglishName {
    const char* plugin;
    int32_t filterIndex;
    int32_t parameterIndex;
    const char* name;
};

inline constexpr ParameterEnglishName kParameterEnglishNames[] = {
    {"tamarind", 0, 0, "angle"},        {"tamarind", 0, 1, "distortion"},
    {"tamarind", 1, 0, "angle"},        {"tamarind", 1, 1, "distortion"},
    {"tamarind", 2, 0, "red"},          {"tamarind", 2, 1, "green"},
    {"tamarind", 2, 2, "blue"},         {"tamarind", 2, 3, "range"},
    {"tamarind", 5, 0, "region"},       {"tamarind", 6, 0, "angle"},
    {"tamarind", 6, 1, "distance"},     {"tamarind", 6, 2, "density"},
    {"tamarind", 6, 3, "blur"},         {"tamarind", 7, 0, "period"},
    {"tamarind", 7, 1, "amplitude"},    {"tamarind", 8, 0, "period"},
    {"tamarind", 8, 1, "amplitude"},    {"tamarind", 9, 0, "dither"},
    {"tamarind", 9, 1, "dither-level"}, {"tamarind", 10, 0, "threshold"},
    {"tamarind", 10, 1, "amount"},      {"tamarind", 11, 0, "threshold"},
    {"tamarind", 11, 1, "amount"},      {"Rozadiv", 0, 0, "order"},
    {"Rozadiv", 2, 0, "region-size"},   {"Rozadiv", 4, 0, "opacity"},
    {"Rozadiv", 4, 1, "size"},
};

}  // namespace pixhost
