// Every listed filter of a plug-in, run as a host runs it: listed with EnumFilter, its parameters'
// defaults read with EnumParams, and ProcessFilter called on a lent image that is restored
// before every run.
#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "loaded_module.h"
#include "selection.h"
#include "stopwatch.h"

namespace hosted {

struct PluginLabels {
    std::string plugin;               // the figure names' prefix
    std::vector<std::string> listed;  // a short name for each listed filter, in listing order
};

// The labels of the two plug-ins this program loads.
PluginLabels EffectLabels();
PluginLabels NeighbourhoodLabels();

// One figure per filter whose label `only` keeps, on a side x side image.
std::vector<Figure> TimeFilters(const LoadedModule& plugin, const PluginLabels& labels, int side,
                                const BatchPlan& plan, const Selection& only);

}  // namespace hosted
