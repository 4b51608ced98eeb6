// The brush paint exports, collected from the one export list, each with its family's scalar
// definition.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "kernel_families.h"
#include "mode_exports.h"
#include "quillon.h"

namespace quillon::testing {

struct BrushExport {
    const char* name;
    QuillonBrushPaint exported;
    void (*definition)(int32_t, Pixel32*, const Pixel32*, const int32_t*, int32_t);
};

inline std::vector<BrushExport> BrushExports() {
    std::vector<BrushExport> exports;
    VisitModeExports([&]<template <class> class Family, class Mode>(const char* name, auto entry) {
        if constexpr (std::is_same_v<Family<Mode>, BrushRow<Mode>>) {
            exports.push_back({name, entry, &BrushRowScalar<Mode>});
        }
    });
    return exports;
}

inline std::string ExportName(const ::testing::TestParamInfo<BrushExport>& info) {
    return info.param.name;
}
inline void PrintTo(const BrushExport& kernel, std::ostream* out) {
    *out << kernel.name;
}

}  // namespace quillon::testing
