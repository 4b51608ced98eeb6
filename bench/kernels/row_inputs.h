// Rows as a host passes them: random colours, alphas from transparent through partial to
// opaque (so every weight path runs), and the OpacityTable of a layer at partial opacity.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct RowInputs {
    explicit RowInputs(int32_t count);

    std::vector<uint32_t> destination;
    std::vector<uint32_t> source;
    std::vector<int32_t> table;  // entry a = a * opacity / 255, rounded
};

}  // namespace bench
