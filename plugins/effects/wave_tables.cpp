#include "wave_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "conversions.h"
#include "random.h"
#include "sine_estimate.h"

namespace tamarind {
namespace {

struct WaveShape {
    bool endsOnLastPhase;  // phase L belongs to the wave (a zero at both ends)
    int32_t amplitudeLimit;
};

int32_t Draw(int32_t modulus) {
    return plugin::NextRandom() % modulus;
}

// value truncated toward zero; -2^31 where no int32_t holds it, as the processor's conversion
// gives on both targets.
int32_t TruncatedToInt32(double value) {
    constexpr double kLimit = 2147483648.0;  // 2^31
    if (!(value > -kLimit - 1 && value < kLimit)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double Angle(int32_t phase, int32_t length) {
    return 2 * phase * kPi / length;
}

constexpr int32_t kLargestKeptPeriod = 256;

// Where the block of length L starts: after the flags, the blocks of lengths 4..L - 1, each
// with two values (our estimate and the runtime's) for each of its 5, 6, ... L phases.
std::size_t BlockStart(int32_t longestKept, int32_t length) {
    return std::size_t(longestKept) + 1 + 2 * (std::size_t(length) * (length + 1) / 2 - 10);
}

class Wave {
  public:
    Wave(int32_t period, const WaveShape& shape, PhaseSines& sines)
        : period_(period), shape_(shape), sines_(sines) {
        Start();
        phase_ = Draw(length_);
    }

    // The next entry, starting a new wave first when this one is over.
    int32_t Next() {
        if (shape_.endsOnLastPhase ? phase_ > length_ : phase_ >= length_) {
            Start();
            phase_ = 0;
        }
        const int32_t value = sines_.Scaled(phase_, length_, amplitude_);
        ++phase_;
        return value;
    }

  private:
    // Length first, then amplitude.
    void Start() {
        length_ = Draw(period_) + 4;
        amplitude_ = std::min(Draw(length_) + 4, shape_.amplitudeLimit);
    }

    int32_t period_;
    WaveShape shape_;
    PhaseSines& sines_;
    int32_t length_ = 0;
    int32_t amplitude_ = 0;
    int32_t phase_ = 0;
};

plugin::WorkingBuffer<int32_t> BuildTable(int32_t count, int32_t period, const WaveShape& shape,
                                          PhaseSines& sines) {
    plugin::WorkingBuffer<int32_t> table(count);
    Wave wave(period, shape, sines);
    for (int32_t& entry : table) entry = wave.Next();
    return table;
}

}  // namespace

// Lengths run from 4 to period + 3; no block is kept for a period beyond the host's range.
PhaseSines::PhaseSines(int32_t period)
    : longestKept_(period >= 1 && period <= kLargestKeptPeriod ? period + 3 : 0),
      slots_(longestKept_ == 0 ? 0 : BlockStart(longestKept_, longestKept_ + 1)) {}

int32_t PhaseSines::Scaled(int32_t phase, int32_t length, int32_t amplitude) {
    // A product rounded to the nearest double rises (or, for an amplitude below 0, falls) with
    // the sine, and so does its truncation, up to where it leaves the range of an int32_t: the
    // ends of the interval around our estimate may lie beyond -1..1, and the largest amplitudes
    // then give products that no int32_t holds. Those truncate to the processor's out-of-range
    // value, which differs from its neighbours' and so leaves the entry to the runtime.
    const auto scaled = [amplitude](double sine) { return TruncatedToInt32(amplitude * sine); };
    const double angle = Angle(phase, length);
    if (length > longestKept_)
        return AtSine(
            angle, [angle] { return std::sin(angle); }, scaled);
    double* const block = slots_.data() + BlockStart(longestKept_, length);
    if (slots_[length] == 0) {
        std::fill(block, block + 2 * (length + 1), std::numeric_limits<double>::quiet_NaN());
        slots_[length] = 1;
    }
    // Not a number is no sine's value: a value not yet worked out, or not yet asked for.
    double& estimate = block[2 * phase];
    double& runtime = block[2 * phase + 1];
    if (!std::isnan(runtime)) return scaled(runtime);
    if (std::isnan(estimate)) estimate = SineEstimate(angle);
    return TruncationAtRuntimeValue(
        estimate, kSineEstimateError, [angle, &runtime] { return runtime = std::sin(angle); },
        scaled);
}

plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period, PhaseSines& sines) {
    return BuildTable(count, period, {true, std::numeric_limits<int32_t>::max()}, sines);
}

plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period) {
    PhaseSines sines(period);
    return BuildWaveTable(count, period, sines);
}

plugin::WorkingBuffer<int32_t> BuildWobbleTable(int32_t count, int32_t period,
                                                int32_t amplitudeLimit) {
    PhaseSines sines(period);
    return BuildTable(count, period, {false, amplitudeLimit}, sines);
}

}  // namespace tamarind
