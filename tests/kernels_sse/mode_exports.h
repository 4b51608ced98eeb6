// Walks the export list's kernels that run a family for a blend mode (the row blend and brush
// paint signatures), handing each to a visitor with its family, mode, name and entry point, so
// that a test can pick its family's exports without listing them again.
#pragma once

#include "kernel_families.h"
#include "quillon.h"

namespace quillon::testing {

#define QUILLON_VISIT_RowBlend(name, family, mode) \
    visitor.template operator()<quillon::family, quillon::mode>(#name, &name);
#define QUILLON_VISIT_BrushPaint(name, family, mode) \
    visitor.template operator()<quillon::family, quillon::mode>(#name, &name);
#define QUILLON_VISIT_RowBlendOneWeight(name, family, mode)
#define QUILLON_VISIT_Merge(name, family, mode)
#define QUILLON_VISIT_ProcessorFeature(name, family, mode)
#define QUILLON_VISIT_MemoryClear(name, family, mode)
#define QUILLON_VISIT(signature, name, family, mode) QUILLON_VISIT_##signature(name, family, mode)

// The visitor: [&]<template <class> class Family, class Mode>(const char* name, auto entry).
template <class Visitor>
void VisitModeExports(Visitor&& visitor) {
    QUILLON_EXPORTS(QUILLON_VISIT)
}

#undef QUILLON_VISIT
#undef QUILLON_VISIT_RowBlend
#undef QUILLON_VISIT_BrushPaint
#undef QUILLON_VISIT_RowBlendOneWeight
#undef QUILLON_VISIT_Merge
#undef QUILLON_VISIT_ProcessorFeature
#undef QUILLON_VISIT_MemoryClear

}  // namespace quillon::testing
