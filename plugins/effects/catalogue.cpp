// tamarind's catalogue: thirteen slots, twelve listed, each with its parameter descriptors,
// minimum parameter count and run (conversion, then filter function).
#include "catalogue.h"

#include "conversions.h"
#include "display_formats.h"
#include "filter_index.h"
#include "filters.h"
#include "names.h"

namespace tamarind {
namespace {

using plugin::FilterEntry;
using plugin::NoArguments;
using plugin::ParamDescriptor;
using plugin::Run;

constexpr ParamDescriptor kRotationParams[] = {
    {names::kAngle, 0, 180, 30},
    {names::kDistortion, 0, 1000, 300},
};
constexpr ParamDescriptor kColourKeyParams[] = {
    {names::kRed, 0, 255, 255},
    {names::kGreen, 0, 255, 255},
    {names::kBlue, 0, 255, 255},
    {names::kSameColourRange, 0, 255, 0},
};
constexpr ParamDescriptor kSeamParams[] = {
    {names::kRegion, 8, 128, 32},
};
constexpr ParamDescriptor kDropShadowParams[] = {
    {names::kAngle, 0, 359, 135},
    {names::kShadowDistance, 0, 255, 12},
    {names::kShadowDensity, 0, 255, 200},
    {names::kBlur, 3, 255, 16},
};
// The interference wave shows both although its function takes only the period.
constexpr ParamDescriptor kWaveParams[] = {
    {names::kBasePeriod, 4, 256, 48},
    {names::kMaximumAmplitude, 4, 256, 48},
};
constexpr ParamDescriptor kToneParams[] = {
    {names::kDitherEnabled, 0, 1, 1},
    {names::kDitherLevel, 1, 30, 8},
};
constexpr ParamDescriptor kAlphaBoundaryParams[] = {
    {names::kThreshold, 0, 255, 200},
    {names::kAmountOfChange, 1, 32, 2},
};
// Answered for every unlisted name; the filter uses none of them.
constexpr ParamDescriptor kWaveletParams[] = {
    {names::kOutputResolution, 1, 2000, 600},
    {names::kScreenLines, 1, 300, 75},
    {names::kAngle, 0, 360, 45},
};

constexpr FilterEntry kSlots[kSlotCount] = {
    {names::kRotateVertical, kRotationParams, 2, Run<RotateVertical, RotationArguments>},
    {names::kRotateHorizontal, kRotationParams, 2, Run<RotateHorizontal, RotationArguments>},
    {names::kColourToTransparent, kColourKeyParams, 4,
     Run<ColourToTransparent, ColourKeyArguments>},
    {names::kCylinderMap, {}, 0, Run<CylinderMap, NoArguments>},
    {names::kSphereMap, {}, 0, Run<SphereMap, NoArguments>},
    {names::kReduceSeams, kSeamParams, 1, Run<ReduceSeams, FirstValue>},
    {names::kDropShadow, kDropShadowParams, 4, Run<DropShadow, DropShadowArguments>},
    {names::kInterferenceWave, kWaveParams, 1, Run<InterferenceWave, FirstValue>},
    {names::kWobble, kWaveParams, 2, Run<Wobble, FirstTwoValues>},
    {names::kScreenTone, kToneParams, 2, Run<ScreenTone, ToneArguments>},
    {names::kShrinkAlphaBoundary, kAlphaBoundaryParams, 2,
     Run<ShrinkAlphaBoundary, FirstTwoValues>},
    {names::kExpandAlphaBoundary, kAlphaBoundaryParams, 2,
     Run<ExpandAlphaBoundary, FirstTwoValues>},
    {names::kWaveletNoiseReduction, kWaveletParams, 0,
     Run<WaveletNoiseReduction, WaveletArguments>},
};
static_assert(plugin::AllNamesFit(kSlots));

constexpr plugin::Catalogue kCatalogue{kSlots, kVisibleCount, FormatValue};

}  // namespace
}  // namespace tamarind

const plugin::Catalogue& plugin::PluginCatalogue() {
    return tamarind::kCatalogue;
}
