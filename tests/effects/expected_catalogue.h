// tamarind's catalogue as the host should see it, with names as the Japanese text they encode
// (UTF-8 here, as this source file is; the plug-in answers code page 932 bytes, which
// names_test.cpp compares).
#pragma once

#include <cstdint>
#include <string>

#include "catalogue_entries.h"
#include "plugin_api.h"

namespace tamarind_test {

using plugin_test::ExpectedFilter;
using plugin_test::ExpectedParam;

// Slot order; the thirteenth is never listed.
inline constexpr ExpectedFilter kFilters[] = {
    {"縦回転", 2, 2},           {"横回転", 2, 2},           {"指定色を透明化", 4, 4},
    {"円筒マッピング", 0, 0},   {"球マッピング", 0, 0},     {"つぎめ軽減", 1, 1},
    {"ドロップシャドウ", 4, 4}, {"干渉波", 1, 2},           {"ぐにゃぐにゃ", 2, 2},
    {"トーン", 2, 2},           {"アルファ境界収縮", 2, 2}, {"アルファ境界膨張", 2, 2},
    {"Wavelet_NR", 0, 3},
};
constexpr int32_t kVisible = 12;

inline constexpr ExpectedParam kParams[] = {
    {0, 0, "角度", 0, 180, 30},       {0, 1, "歪み", 0, 1000, 300},
    {1, 0, "角度", 0, 180, 30},       {1, 1, "歪み", 0, 1000, 300},
    {2, 0, "赤", 0, 255, 255},        {2, 1, "緑", 0, 255, 255},
    {2, 2, "青", 0, 255, 255},        {2, 3, "同一色範囲", 0, 255, 0},
    {5, 0, "領域", 8, 128, 32},       {6, 0, "角度", 0, 359, 135},
    {6, 1, "影の距離", 0, 255, 12},   {6, 2, "影の濃さ", 0, 255, 200},
    {6, 3, "ぼけ", 3, 255, 16},       {7, 0, "基本周期", 4, 256, 48},
    {7, 1, "最大振幅", 4, 256, 48},   {8, 0, "基本周期", 4, 256, 48},
    {8, 1, "最大振幅", 4, 256, 48},   {9, 0, "ディザ有効", 0, 1, 1},
    {9, 1, "ディザレベル", 1, 30, 8}, {10, 0, "閾値", 0, 255, 200},
    {10, 1, "変化量", 1, 32, 2},      {11, 0, "閾値", 0, 255, 200},
    {11, 1, "変化量", 1, 32, 2},      {12, 0, "出力解像度", 1, 2000, 600},
    {12, 1, "線数", 1, 300, 75},      {12, 2, "角度", 0, 360, 45},
};

// The name the host passes for a filter index: the listed bytes, or any unlisted name for the
// thirteenth slot.
inline std::string HostName(int32_t filter) {
    if (filter >= kVisible) return "Wavelet_NR";
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, filter);
    return name;
}

}  // namespace tamarind_test
