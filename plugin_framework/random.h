// The plug-in's own pseudo-random generator (integers 0..32767), seeded with the calendar time
// when the plug-in is loaded. Each plug-in links its own copy, so two plug-ins in one process
// never draw from each other's sequence.
#pragma once

#include <cstdint>

namespace plugin {

constexpr int32_t kRandomMax = 32767;

void SeedRandom(uint32_t seed);

// The next draw, 0..kRandomMax.
int32_t NextRandom();

// Test seam: while set, NextRandom answers the source's draws instead (null restores the
// generator, which continues where it left off).
using RandomSource = int32_t (*)();
void SetRandomSourceForTesting(RandomSource source);

}  // namespace plugin
