// The lane checks at AVX2 width: this unit alone of the test is built with -mavx2, and the test
// enters it only where the processor runs AVX2.
#include "lane_mismatches.h"

#if !defined(__AVX2__)
#error "lane_mismatches_avx2.cpp must be compiled with -mavx2"
#endif

namespace quillon::testing {

const LaneMismatches& Avx2LaneMismatches() {
    return lanes16::checks::kLaneMismatches<lanes16::Avx2>;
}

}  // namespace quillon::testing
