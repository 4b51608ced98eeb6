// tamarind's parameters that scale the work.
#include "execute_work_scales.h"
#include "filter_index.h"

namespace fuzz_execute {

std::span<const WorkScale> WorkScales() {
    using namespace tamarind;
    static constexpr WorkScale kScales[] = {
        {kReduceSeams, 0},
        {kDropShadow, 1},
        {kDropShadow, 3},
        {kInterferenceWave, 0},
        {kWobble, 0},
        {kWobble, 1},
        {kScreenTone, 1},
        {kShrinkAlphaBoundary, 1},
        {kExpandAlphaBoundary, 1},
    };
    return kScales;
}

}  // namespace fuzz_execute
