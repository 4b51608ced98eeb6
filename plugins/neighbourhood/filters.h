// Rozadiv's filter functions. Each takes the Surface first and its converted arguments
// (conversions.h) after it, and returns 0 when done or -1 when the host cancelled it. A value
// the filter cannot work with leaves the image as it was and returns 0.
#pragma once

#include <cstdint>

#include "surface.h"

namespace rozadiv {

using plugin::Surface;

// 3 x 3 order filter: the colour of the block's pixel at position (0..8) by brightness sum,
// with the centre's alpha. Rows already finished stay written when cancelled.
int32_t EightNeighbourFilter(Surface& surface, int32_t position);

// 3 x 3 mean of every channel, rounded to nearest. Rows already finished stay written when
// cancelled.
int32_t MeanFilter(Surface& surface);

// Weighted mean over a square window of side regionSize / 2 * 2 + 1, borders by the part of the
// window inside the image. Untouched when cancelled.
int32_t Blur(Surface& surface, int32_t regionSize);

// Softens the alpha of every pixel that is not fully transparent with thirteen fixed taps.
// Untouched when cancelled.
int32_t AlphaChannelBlur(Surface& surface);

// Lets darker colours spread over a disc of radius size / 2 into lighter surroundings, rows from
// the bottom up. Untouched when cancelled.
int32_t Bleed(Surface& surface, uint8_t opacity, int32_t size);

}  // namespace rozadiv
