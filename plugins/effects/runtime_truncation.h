// A truncated result of a runtime maths function, without asking the runtime wherever its last
// bits cannot move it. Our own estimate of the function lies well within a known error of
// the true value, and so does any runtime's (a few units in the last place); when a result
// that rises or falls with the function's value (every rounding step monotonic) is the same
// at both ends of that interval around the estimate, it is that at the runtime's value too.
// The Win32 runtime's arc cosine and sine are x87 code several times slower than glibc's.
#pragma once

namespace tamarind {

// truncation(runtime()) as the runtime gives it, for an estimate within error of its value.
template <typename Runtime, typename Truncation>
auto TruncationAtRuntimeValue(double estimate, double error, Runtime runtime,
                              Truncation truncation) {
    const auto below = truncation(estimate - error);
    if (below == truncation(estimate + error)) return below;
    return truncation(runtime());
}

}  // namespace tamarind
