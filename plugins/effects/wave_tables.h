// Displacement tables of random sine waves for the interference wave and wobble filters. Each
// wave has a length L = r() % period + 4 and an amplitude A = r() % L + 4, drawn in that order
// from the plug-in's generator; entry i is trunc(A sin(2j pi / L)) for the wave's phase j. The
// first wave also draws its starting phase r() % L. The same generator state gives the same
// table.
#pragma once

#include <cstdint>

#include "allocation.h"

namespace tamarind {

// Waves cover the phases 0..L, so two zeros meet where one wave ends and the next begins.
plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period);

// Waves cover the phases 0..L - 1, and every amplitude is lowered to amplitudeLimit when larger.
plugin::WorkingBuffer<int32_t> BuildWobbleTable(int32_t count, int32_t period,
                                                int32_t amplitudeLimit);

}  // namespace tamarind
