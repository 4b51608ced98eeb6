// The parameters whose values scale a filter's work or memory (window and disc sizes, periods,
// distances). The Execute harness gives them their whole range only on images of a few
// pixels, so that every input stays cheap.
#pragma once

#include <cstdint>
#include <span>

namespace fuzz_execute {

struct WorkScale {
    int32_t filter;
    int32_t param;
};

// Defined once per plug-in.
std::span<const WorkScale> WorkScales();

}  // namespace fuzz_execute
