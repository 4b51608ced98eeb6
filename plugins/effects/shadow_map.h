// The drop shadow's strength map: a ramp of falling strength built outward from the edge of the
// shape (the cells whose mask byte is not 0), then smoothed once with an in-place 3 x 3 mean.
// Strengths run 0..1023; 1023 is the shape itself.
#pragma once

#include <cstdint>

#include "pixel.h"

namespace tamarind {

constexpr int32_t kFullShadow = 1023;

// True when (x, y) lies inside the map, its mask byte is 0, and one of its eight neighbours
// inside the map has a mask byte other than 0.
bool TouchesObject(int32_t x, int32_t y, plugin::SurfaceSize map, const uint8_t* mask);

// Fills the shadow map (map.width x map.height cells): 1023 on the shape, (blur - 1) x step on
// the eight-way edge ring and on the first four-way ring grown from it, one step less on each
// further ring, the last one 3 x step, 0 beyond, where step = 1024 / blur. -1 without touching
// anything when the blur is below 2.
int32_t BuildShadowMap(const uint8_t* mask, plugin::SurfaceSize map, int32_t* shadow, int32_t blur);

// Each inner cell becomes the mean of its 3 x 3 block, top to bottom and left to right in place,
// so the cells above and to the left already hold their new values. The border keeps its own.
// The cells hold strengths, 0..1023.
void SmoothShadowMap(int32_t* shadow, int32_t width, int32_t height);

}  // namespace tamarind
