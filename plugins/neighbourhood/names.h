// The names of Rozadiv's filters and parameters: code page 932 bytes, stored, returned and
// compared as they stand. The characters they encode are in the comments.
#pragma once

namespace rozadiv::names {

// Filters, in slot order.
inline constexpr char kEightNeighbourFilter[] =
    "\x94\xaa\x8b\xdf\x96\x54\x83\x74\x83\x42\x83\x8b\x83\x5e";  // 八近傍フィルタ
inline constexpr char kMeanFilter[] =
    "\x95\xbd\x8b\xcf\x92\x6c\x83\x74\x83\x42\x83\x8b\x83\x5e";  // 平均値フィルタ
inline constexpr char kBlur[] = "\x82\xda\x82\xa9\x82\xb5";      // ぼかし
inline constexpr char kAlphaChannelBlur[] =
    "\x83\x41\x83\x8b\x83\x74\x83\x40\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b\x82\xda\x82\xa9"
    "\x82\xb5";  // アルファチャンネルぼかし
inline constexpr char kBleed[] = "\x82\xc9\x82\xb6\x82\xdd";  // にじみ

// Parameters.
inline constexpr char kControlVariable[] = "\x90\xa7\x8c\xe4\x95\xcf\x90\x94";     // 制御変数
inline constexpr char kRegionSize[] = "\x97\xcc\x88\xe6\x83\x54\x83\x43\x83\x59";  // 領域サイズ
inline constexpr char kOpacity[] = "\x95\x73\x93\xa7\x96\xbe\x93\x78";             // 不透明度
inline constexpr char kSize[] = "\x83\x54\x83\x43\x83\x59";                        // サイズ

}  // namespace rozadiv::names
