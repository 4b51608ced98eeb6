// Displacement tables of random sine waves for the interference wave and wobble filters. Each
// wave has a length L = r() % period + 4 and an amplitude A = r() % L + 4, drawn in that order
// from the plug-in's generator; entry i is trunc(A sin(2j pi / L)) for the wave's phase j. The
// first wave also draws its starting phase r() % L. The same generator state gives the same
// table.
#pragma once

#include <cstdint>

#include "allocation.h"

namespace tamarind {

// The sines sin(2 j pi / L) of the phases j of the waves of one call, each taken from the
// runtime at most once: waves of the same length share them, and where our own sine shows
// that the runtime's last bits cannot move an entry it is not asked at all. The Win32
// runtime's sine is x87 code several times slower than glibc's, and the sines were a tenth of
// an interference wave's run there. Lengths beyond those of the host's largest period (256)
// are not kept.
class PhaseSines {
  public:
    explicit PhaseSines(int32_t period);

    // trunc(amplitude sin(2 phase pi / length)), with the ten-decimal pi, for phase
    // 0..length, as the runtime's sine gives it.
    int32_t Scaled(int32_t phase, int32_t length, int32_t amplitude);

  private:
    int32_t longestKept_;
    // A flag per length (0 until its block is marked unknown), then a block per length from
    // 4 of our estimate and the runtime's value for each phase 0..length, not a number where
    // a value is still unknown.
    plugin::WorkingBuffer<double> slots_;
};

// Waves cover the phases 0..L, so two zeros meet where one wave ends and the next begins.
plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period, PhaseSines& sines);
plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period);

// Waves cover the phases 0..L - 1, and every amplitude is lowered to amplitudeLimit when larger.
plugin::WorkingBuffer<int32_t> BuildWobbleTable(int32_t count, int32_t period,
                                                int32_t amplitudeLimit);

}  // namespace tamarind
