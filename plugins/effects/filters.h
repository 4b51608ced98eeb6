// tamarind's filter functions. Each takes the Surface first and its converted arguments
// (conversions.h) after it, and returns 0 when done or -1 when the host cancelled it.
#pragma once

#include <cstdint>

#include "conversions.h"
#include "surface.h"

namespace tamarind {

using plugin::Surface;

// Makes every pixel whose blue, green and red each lie within range of the key transparent.
int32_t ColourToTransparent(Surface& surface, const ColourKey& key, uint8_t range);

// Changes nothing: the unlisted thirteenth slot.
int32_t WaveletNoiseReduction(Surface& surface, int32_t unused);

}  // namespace tamarind
