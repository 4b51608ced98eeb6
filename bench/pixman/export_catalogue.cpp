#include "export_catalogue.h"

#include <string_view>

#include "quillon.h"

namespace bench {
namespace {

constexpr int32_t kOneWeight = 160;
constexpr int32_t kMergeOpacity = 200;
constexpr int32_t kBrushStrength = 256;

template <auto kKernel>
void RunRowBlend(const Streams& s, int32_t count) {
    kKernel(s.a, s.b, count, s.table);
}
template <auto kKernel>
void RunRowBlendOneWeight(const Streams& s, int32_t count) {
    kKernel(s.a, s.b, count, kOneWeight);
}
template <auto kKernel>
void RunMerge(const Streams& s, int32_t count) {
    kKernel(s.a, s.b, count, s.mask8, s.c, kMergeOpacity);
}
template <auto kKernel>
void RunBrushPaint(const Streams& s, int32_t count) {
    kKernel(count, s.a, s.b, s.mask32, kBrushStrength);
}

// The mode's own name, without the family's namespace.
std::string_view ModeName(std::string_view mode) {
    const size_t colons = mode.rfind("::");
    return colons == std::string_view::npos ? mode : mode.substr(colons + 2);
}

ModeKind KindOf(std::string_view mode) {
    const std::string_view name = ModeName(mode);
    for (std::string_view lane :
         {"Normal", "NormalArgb", "Add", "Subtract", "And", "Or", "Xor", "Brighten", "Darken"}) {
        if (name == lane) return ModeKind::kLane;
    }
    for (std::string_view hls : {"Hue", "Saturation", "Color", "Value"}) {
        if (name == hls) return ModeKind::kHls;
    }
    return ModeKind::kPerChannel;
}

std::string FamilyOf(std::string_view family) {
    if (family.starts_with("Mmx")) return "MMX";
    if (family == "PlainRow") return "plain";
    if (family == "SseRow") return "SSE";
    if (family == "MergeRow") return "merge";
    return "brush";
}

#define BENCH_EXPORT_RowBlend(name, family, mode) \
    {#name, FamilyOf(#family), KindOf(#mode), false, &RunRowBlend<&name>},
#define BENCH_EXPORT_RowBlendOneWeight(name, family, mode) \
    {#name, FamilyOf(#family), KindOf(#mode), false, &RunRowBlendOneWeight<&name>},
#define BENCH_EXPORT_Merge(name, family, mode) \
    {#name, FamilyOf(#family), KindOf(#mode), true, &RunMerge<&name>},
#define BENCH_EXPORT_BrushPaint(name, family, mode) \
    {#name, FamilyOf(#family), KindOf(#mode), true, &RunBrushPaint<&name>},
#define BENCH_EXPORT_ProcessorFeature(name, family, mode)
#define BENCH_EXPORT_MemoryClear(name, family, mode)
#define BENCH_EXPORT(signature, name, family, mode) BENCH_EXPORT_##signature(name, family, mode)

}  // namespace

const char* PixmanOperatorName(ModeKind kind) {
    switch (kind) {
        case ModeKind::kLane:
            return "OVER";
        case ModeKind::kPerChannel:
            return "MULTIPLY";
        case ModeKind::kHls:
            break;
    }
    return "HSL_HUE";
}

const std::vector<KernelExport>& KernelExports() {
    static const std::vector<KernelExport> exports{QUILLON_EXPORTS(BENCH_EXPORT)};
    return exports;
}

}  // namespace bench
