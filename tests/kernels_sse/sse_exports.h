// The SSE family's exports, collected from the one export list, each with its family's scalar
// definition and its mode's pair and tail colours.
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

struct SseExport {
    const char* name;
    QuillonRowBlend exported;
    void (*definition)(Pixel32*, const Pixel32*, int32_t, const int32_t*);
    Pixel32 (*pairColour)(Pixel32, Pixel32);
    Pixel32 (*tailColour)(Pixel32, Pixel32);
    // The number of (d, s) where the mode's lane formula misses its pair formula; null for the
    // modes whose c comes from the shared scalar formulas.
    int (*laneMismatches)();
};

template <class Mode>
void SseDefinition(Pixel32* destination, const Pixel32* source, int32_t count,
                   const int32_t* table) {
    SseRowScalar<Mode>(destination, source, count, TableWeights{table});
}

#if defined(__SSE2__)
// Every d against eight s at a time, in every lane position: c, and c - d where the mode has
// its own difference form.
template <class Mode>
int LaneMismatches() {
    int mismatches = 0;
    for (int d = 0; d < 256; ++d) {
        for (int s0 = 0; s0 < 256; s0 += 8) {
            alignas(16) int16_t out[8];
            alignas(16) int16_t difference[8] = {};
            const __m128i s =
                _mm_setr_epi16(s0, s0 + 1, s0 + 2, s0 + 3, s0 + 4, s0 + 5, s0 + 6, s0 + 7);
            _mm_store_si128(reinterpret_cast<__m128i*>(out), Mode::Lanes(sse2::Lanes(d), s));
            constexpr bool kDifferenceForm =
                requires(__m128i v) { Mode::DifferenceLanes(v, v); };
            if constexpr (kDifferenceForm) {
                _mm_store_si128(reinterpret_cast<__m128i*>(difference),
                                Mode::DifferenceLanes(sse2::Lanes(d), s));
            }
            for (int k = 0; k < 8; ++k) {
                const int c = Mode::PairChannel(d, s0 + k);
                mismatches += out[k] != c;
                if (kDifferenceForm) mismatches += difference[k] != c - d;
            }
        }
    }
    return mismatches;
}
#endif

template <class Mode>
constexpr auto kLaneMismatches = [] {
#if defined(__SSE2__)
    if constexpr (PairLaneMode<Mode>) return &LaneMismatches<Mode>;
#endif
    return static_cast<int (*)()>(nullptr);
}();

inline std::vector<SseExport> SseExports() {
    std::vector<SseExport> exports;
    VisitModeExports([&]<template <class> class Family, class Mode>(const char* name, auto entry) {
        if constexpr (std::is_same_v<Family<Mode>, SseRow<Mode>>) {
            exports.push_back({name, entry, &SseDefinition<Mode>, &PairColour<Mode>,
                               &TailColour<Mode>, kLaneMismatches<Mode>});
        }
    });
    return exports;
}

inline std::string ExportName(const ::testing::TestParamInfo<SseExport>& info) {
    return info.param.name;
}
inline void PrintTo(const SseExport& kernel, std::ostream* out) {
    *out << kernel.name;
}

}  // namespace quillon::testing
