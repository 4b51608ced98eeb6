// tamarind's filter indexes: slot order of its catalogue.
#pragma once

#include <cstdint>

namespace tamarind {

enum FilterIndex : int32_t {
    kRotateVertical = 0,
    kRotateHorizontal = 1,
    kColourToTransparent = 2,
    kCylinderMap = 3,
    kSphereMap = 4,
    kReduceSeams = 5,
    kDropShadow = 6,
    kInterferenceWave = 7,
    kWobble = 8,
    kScreenTone = 9,
    kShrinkAlphaBoundary = 10,
    kExpandAlphaBoundary = 11,
    kWaveletNoiseReduction = 12,  // not listed: reached by any name that matches no other
};

constexpr int32_t kSlotCount = 13;
constexpr int32_t kVisibleCount = 12;

}  // namespace tamarind
