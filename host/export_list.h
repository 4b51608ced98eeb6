// quillon's exports as the host sees them: name and argument list, straight from the library's
// own export list, so that a new export reaches every command without a copy kept here.
#pragma once

#include <span>
#include <string_view>

namespace pixhost {

// One value per argument list of quillon.h.
enum class Signature {
    RowBlend,
    RowBlendOneWeight,
    Merge,
    BrushPaint,
    ProcessorFeature,
    MemoryClear,
};

struct ExportEntry {
    Signature signature;
    std::string_view name;
};

std::span<const ExportEntry> ExportList();

constexpr bool IsRowBlend(Signature signature) {
    return signature == Signature::RowBlend || signature == Signature::RowBlendOneWeight;
}
constexpr bool IsMerge(Signature signature) {
    return signature == Signature::Merge;
}
constexpr bool IsBrushPaint(Signature signature) {
    return signature == Signature::BrushPaint;
}

}  // namespace pixhost
