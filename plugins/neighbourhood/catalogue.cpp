// Rozadiv's catalogue: five slots, all listed, each with its parameter descriptors, minimum
// parameter count and run (conversion, then filter function). Every value shows as "%2d".
#include "catalogue.h"

#include "conversions.h"
#include "filter_index.h"
#include "filters.h"
#include "names.h"

namespace rozadiv {
namespace {

using plugin::FilterEntry;
using plugin::NoArguments;
using plugin::ParamDescriptor;
using plugin::Run;

constexpr ParamDescriptor kOrderParams[] = {
    {names::kControlVariable, 0, 8, 4},
};
constexpr ParamDescriptor kBlurParams[] = {
    {names::kRegionSize, 3, 48, 7},
};
constexpr ParamDescriptor kBleedParams[] = {
    {names::kOpacity, 0, 255, 20},
    {names::kSize, 0, 100, 8},
};

constexpr FilterEntry kSlots[kSlotCount] = {
    {names::kEightNeighbourFilter, kOrderParams, 1, Run<EightNeighbourFilter, FirstValue>},
    {names::kMeanFilter, {}, 0, Run<MeanFilter, NoArguments>},
    {names::kBlur, kBlurParams, 1, Run<Blur, FirstValue>},
    {names::kAlphaChannelBlur, {}, 0, Run<AlphaChannelBlur, NoArguments>},
    {names::kBleed, kBleedParams, 2, Run<Bleed, BleedArguments>},
};
static_assert(plugin::AllNamesFit(kSlots));

// The filter name and the parameter index play no part.
void FormatValue(int32_t, int32_t, int32_t value, char* text) {
    plugin::FormatText(text, "%2d", value);
}

constexpr plugin::Catalogue kCatalogue{kSlots, kSlotCount, FormatValue};

}  // namespace
}  // namespace rozadiv

const plugin::Catalogue& plugin::PluginCatalogue() {
    return rozadiv::kCatalogue;
}
