// Exhaustive checks of the AVX2 lane arithmetic of the merge and brush loops, each the number of
// operand sets whose lanes differ from the scalar definition. They live in units compiled with
// -mavx2 that use nothing but the kernel headers and intrinsics (no library templates, whose
// VEX-encoded copies could be taken for the other units' ones); call them only when the
// processor runs AVX2.
#pragma once

namespace quillon::lane_checks_avx2 {

// Coverage, merged alpha and weight for every mask byte, opacity 0..256 and lower alpha (with
// colour bytes beside it, which must not count).
long MergeCoverageMismatches();
// The merge's move toward c for every destination, c and weight.
long MergeMoveTowardMismatches();
// Coverage, new alpha and weight for every old alpha and coverage 0..256.
long BrushCoverageMismatches();
// The same for mask values and strengths of every sign and size, from a fixed sequence.
long BrushOutOfContractCoverageMismatches();
// The pair step's mix at AVX2 width for every destination, c and weight.
long PairMixMismatches();

}  // namespace quillon::lane_checks_avx2
