// The names of tamarind's filters and parameters: code page 932 bytes, stored, returned and
// compared as they stand. The characters they encode are in the comments.
#pragma once

namespace tamarind::names {

// Filters, in slot order.
inline constexpr char kRotateVertical[] = "\x8f\x63\x89\xf1\x93\x5d";    // 縦回転
inline constexpr char kRotateHorizontal[] = "\x89\xa1\x89\xf1\x93\x5d";  // 横回転
inline constexpr char kColourToTransparent[] =
    "\x8e\x77\x92\xe8\x90\x46\x82\xf0\x93\xa7\x96\xbe\x89\xbb";  // 指定色を透明化
inline constexpr char kCylinderMap[] =
    "\x89\x7e\x93\x9b\x83\x7d\x83\x62\x83\x73\x83\x93\x83\x4f";  // 円筒マッピング
inline constexpr char kSphereMap[] =
    "\x8b\x85\x83\x7d\x83\x62\x83\x73\x83\x93\x83\x4f";  // 球マッピング
inline constexpr char kReduceSeams[] = "\x82\xc2\x82\xac\x82\xdf\x8c\x79\x8c\xb8";  // つぎめ軽減
inline constexpr char kDropShadow[] =
    "\x83\x68\x83\x8d\x83\x62\x83\x76\x83\x56\x83\x83\x83\x68\x83\x45";  // ドロップシャドウ
inline constexpr char kInterferenceWave[] = "\x8a\xb1\x8f\xc2\x94\x67";  // 干渉波
inline constexpr char kWobble[] =
    "\x82\xae\x82\xc9\x82\xe1\x82\xae\x82\xc9\x82\xe1";            // ぐにゃぐにゃ
inline constexpr char kScreenTone[] = "\x83\x67\x81\x5b\x83\x93";  // トーン
inline constexpr char kShrinkAlphaBoundary[] =
    "\x83\x41\x83\x8b\x83\x74\x83\x40\x8b\xab\x8a\x45\x8e\xfb\x8f\x6b";  // アルファ境界収縮
inline constexpr char kExpandAlphaBoundary[] =
    "\x83\x41\x83\x8b\x83\x74\x83\x40\x8b\xab\x8a\x45\x96\x63\x92\xa3";  // アルファ境界膨張
inline constexpr char kWaveletNoiseReduction[] = "Wavelet_NR";

// Parameters.
inline constexpr char kAngle[] = "\x8a\x70\x93\x78";       // 角度
inline constexpr char kDistortion[] = "\x98\x63\x82\xdd";  // 歪み
inline constexpr char kRed[] = "\x90\xd4";                 // 赤
inline constexpr char kGreen[] = "\x97\xce";               // 緑
inline constexpr char kBlue[] = "\x90\xc2";                // 青
inline constexpr char kSameColourRange[] =
    "\x93\xaf\x88\xea\x90\x46\x94\xcd\x88\xcd";                                  // 同一色範囲
inline constexpr char kRegion[] = "\x97\xcc\x88\xe6";                            // 領域
inline constexpr char kShadowDistance[] = "\x89\x65\x82\xcc\x8b\x97\x97\xa3";    // 影の距離
inline constexpr char kShadowDensity[] = "\x89\x65\x82\xcc\x94\x5a\x82\xb3";     // 影の濃さ
inline constexpr char kBlur[] = "\x82\xda\x82\xaf";                              // ぼけ
inline constexpr char kBasePeriod[] = "\x8a\xee\x96\x7b\x8e\xfc\x8a\xfa";        // 基本周期
inline constexpr char kMaximumAmplitude[] = "\x8d\xc5\x91\xe5\x90\x55\x95\x9d";  // 最大振幅
inline constexpr char kDitherEnabled[] = "\x83\x66\x83\x42\x83\x55\x97\x4c\x8c\xf8";  // ディザ有効
inline constexpr char kDitherLevel[] =
    "\x83\x66\x83\x42\x83\x55\x83\x8c\x83\x78\x83\x8b";                // ディザレベル
inline constexpr char kThreshold[] = "\xe8\x87\x92\x6c";               // 閾値
inline constexpr char kAmountOfChange[] = "\x95\xcf\x89\xbb\x97\xca";  // 変化量
inline constexpr char kOutputResolution[] =
    "\x8f\x6f\x97\xcd\x89\xf0\x91\x9c\x93\x78";             // 出力解像度
inline constexpr char kScreenLines[] = "\x90\xfc\x90\x94";  // 線数

}  // namespace tamarind::names
