// tamarind's filter functions. Each takes the Surface first and its converted arguments
// (conversions.h) after it, and returns 0 when done or -1 when the host cancelled it.
#pragma once

#include <cstdint>

#include "conversions.h"
#include "surface.h"

namespace tamarind {

using plugin::Surface;

// The picture as a card turned about its horizontal (vertical) centre line, seen in perspective.
int32_t RotateVertical(Surface& surface, double angle, double amount);
int32_t RotateHorizontal(Surface& surface, double angle, double amount);

// Each row wrapped around a vertical cylinder; the whole picture wrapped onto a ball.
int32_t CylinderMap(Surface& surface);
int32_t SphereMap(Surface& surface);

// Blends the bands along opposite edges toward each other, so the image tiles with less seam.
int32_t ReduceSeams(Surface& surface, int32_t region);

// Pixels displaced by random sine-wave tables: columns and rows apart, or columns diagonally.
int32_t InterferenceWave(Surface& surface, int32_t period);
int32_t Wobble(Surface& surface, int32_t period, int32_t amplitudeLimit);

// Makes every pixel whose blue, green and red each lie within range of the key transparent.
int32_t ColourToTransparent(Surface& surface, const ColourKey& key, uint8_t range);

// Casts a soft black shadow of the shape onto the transparent and translucent pixels, displaced
// by distance against the direction; the ramp is blur pixels wide.
int32_t DropShadow(Surface& surface, double direction, int32_t distance, uint8_t density,
                   int32_t blur);

// Replaces every pixel by the pattern pixel of its luminance band, from the Filter folder;
// optionally dithered. The dither level has no effect.
int32_t ScreenTone(Surface& surface, bool dither, int32_t ditherLevel);

// Per pass: alphas below the threshold become 0, and so does the four-way edge of the rest.
int32_t ShrinkAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes);
// Per pass: alphas above the threshold become 255, and so do the pixels touching them.
int32_t ExpandAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes);

// Changes nothing: the unlisted thirteenth slot.
int32_t WaveletNoiseReduction(Surface& surface, int32_t unused);

}  // namespace tamarind
