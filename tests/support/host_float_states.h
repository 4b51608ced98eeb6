// The floating-point states a host may leave in MXCSR when it calls a kernel: any rounding mode,
// flush-to-zero and denormals-are-zero on or off, and the zero-divide, invalid and overflow
// exceptions unmasked, as some hosts run (a raised one would stop the test). A float shortcut in
// a kernel must give the same integers under every one of them.
#pragma once

#if defined(__SSE2__)
#include <xmmintrin.h>

#include <vector>

namespace quillon::testing {

inline std::vector<unsigned> HostFloatStates() {
    constexpr unsigned kRoundingModes[] = {_MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP,
                                           _MM_ROUND_TOWARD_ZERO};
    constexpr unsigned kOnlyQuietFlagsMasked =
        _MM_MASK_INEXACT | _MM_MASK_UNDERFLOW | _MM_MASK_DENORM;
    constexpr unsigned kFlushZeroAndDenormalsAreZero = _MM_FLUSH_ZERO_ON | 0x0040;  // DAZ bit
    std::vector<unsigned> states;
    for (unsigned rounding : kRoundingModes) {
        states.push_back(rounding | kOnlyQuietFlagsMasked);
        states.push_back(rounding | kOnlyQuietFlagsMasked | kFlushZeroAndDenormalsAreZero);
    }
    return states;
}

// Runs with MXCSR set to a state, and restores the caller's on leaving.
class HostFloatState {
  public:
    explicit HostFloatState(unsigned state) : saved_(_mm_getcsr()) { _mm_setcsr(state); }
    ~HostFloatState() { _mm_setcsr(saved_); }
    HostFloatState(const HostFloatState&) = delete;
    HostFloatState& operator=(const HostFloatState&) = delete;

  private:
    unsigned saved_;
};

}  // namespace quillon::testing

#endif
