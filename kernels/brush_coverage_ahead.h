// The brush loops' walks. The coverage of a group (through the division) is a long chain, and
// the paint of a group needs many registers of its own; how the two are laid out decides how
// well they overlap.
//
// PaintInRuns, the walk of most loops: the coverage of a run of groups first, into a small
// buffer, then the paint of the run, each loop in a function of its own. Each holds only its own
// constants, which the eight vector registers of the 32-bit build hold where the two together
// did not (they were read from the stack in every step); the coverage of a run has no chain from
// group to group. Runs of 32 groups measured best (16 and 64 slower in the 32-bit build).
//
// PaintCoverageAhead: each step works out the next group's coverage before it paints its own,
// so the chain overlaps a whole step of colours instead of waiting on the processor's window to
// find the next group. The next group's alphas are read before this group is stored, and the
// groups do not overlap. The SSE2 loop keeps it on x86-64 for the modes whose colours divide.
#pragma once

#include <cstdint>

#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA::brush {

// A vector the compiler cannot see into, so the paint loops keep a loaded row register in a
// register (or spill it once) rather than read it again from the row at each use as an
// operand: the 32-bit build read the loaded pixels up to four times per step, the vector loads
// being what its loops ran short of.
template <class V>
[[gnu::always_inline]] inline V Opaque(V value) {
    asm("" : "+x"(value));
    return value;
}

// Paints whole groups of kGroup paired pixels, calling coverageAt(first) and then
// paint(first, coverage) for each, and returns how many pixels it painted (0 when paired is
// below kGroup). Forced inline, as the pair-group walk is, so the steps' captures stay in
// registers.
template <int kGroup, class CoverageAt, class Paint>
[[gnu::always_inline]] inline int32_t PaintCoverageAhead(int32_t paired, CoverageAt&& coverageAt,
                                                         Paint&& paint) {
    if (paired < kGroup) return 0;
    auto coverage = coverageAt(0);
    int32_t i = 0;
    for (; i + 2 * kGroup <= paired; i += kGroup) {
        const auto next = coverageAt(i + kGroup);
        paint(i, coverage);
        coverage = next;
    }
    paint(i, coverage);
    return i + kGroup;
}

// The same walk in runs of up to kRunGroups groups: coverageRun(first, groups, buffer) fills
// the buffer with the run's coverage, then paintRun(first, groups, buffer) paints the run. A run
// reads its alphas before it stores any pixel, and runs do not overlap.
template <int kGroup, int kRunGroups, class Coverage, class CoverageRun, class PaintRun>
[[gnu::always_inline]] inline int32_t PaintInRuns(int32_t paired, CoverageRun&& coverageRun,
                                                  PaintRun&& paintRun) {
    alignas(sizeof(Coverage)) Coverage coverage[kRunGroups];
    int32_t first = 0;
    while (paired - first >= kGroup) {
        const int32_t left = (paired - first) / kGroup;
        const int32_t groups = left < kRunGroups ? left : kRunGroups;
        coverageRun(first, groups, coverage);
        paintRun(first, groups, coverage);
        first += groups * kGroup;
    }
    return first;
}

}  // namespace quillon::inline QUILLON_ISA::brush
