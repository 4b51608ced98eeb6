// Rozadiv's parameters that scale the work.
#include "execute_work_scales.h"
#include "filter_index.h"

namespace fuzz_execute {

std::span<const WorkScale> WorkScales() {
    using namespace rozadiv;
    static constexpr WorkScale kScales[] = {{kBlur, 0}, {kBleed, 1}};
    return kScales;
}

}  // namespace fuzz_execute
