// What the Rozadiv tests share: a lent image built from pixels, a run of a filter through the
// exports by its index, and the expected catalogue with names as the Japanese text they encode
// (UTF-8 here; the plug-in answers code page 932 bytes, which names_test.cpp compares).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue_entries.h"
#include "host_image.h"
#include "straightforward_filters.h"

namespace rozadiv_test {

using plugin_test::ExpectedFilter;
using plugin_test::ExpectedParam;

inline constexpr ExpectedFilter kFilters[] = {
    {"八近傍フィルタ", 1, 1},           {"平均値フィルタ", 0, 0}, {"ぼかし", 1, 1},
    {"アルファチャンネルぼかし", 0, 0}, {"にじみ", 2, 2},
};
constexpr int32_t kFilterCount = 5;

inline constexpr ExpectedParam kParams[] = {
    {0, 0, "制御変数", 0, 8, 4},
    {2, 0, "領域サイズ", 3, 48, 7},
    {4, 0, "不透明度", 0, 255, 20},
    {4, 1, "サイズ", 0, 100, 8},
};

// The name the host passes for a filter index (the plug-in's own bytes).
std::string FilterName(int32_t filter);

// A host image holding the given pixels (top row first).
std::unique_ptr<plugin_test::HostImage> Lend(const straightforward::Image& image);
straightforward::Image Pixels(const plugin_test::HostImage& host);

// A width x height image of pixels drawn from the generator; bytes near 0 and 255 come often,
// so that equal keys, transparent pixels and full channels all turn up.
straightforward::Image RandomImage(int32_t width, int32_t height, std::mt19937& generator);
straightforward::Image Filled(int32_t width, int32_t height, uint32_t pixel);

// ProcessFilter of filter index with the values and the recording callback.
void RunFilter(int32_t filter, plugin_test::HostImage& host, const std::vector<int32_t>& values);

}  // namespace rozadiv_test
