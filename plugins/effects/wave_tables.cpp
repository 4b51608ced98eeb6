#include "wave_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "conversions.h"
#include "random.h"

namespace tamarind {
namespace {

struct WaveShape {
    bool endsOnLastPhase;  // phase L belongs to the wave (a zero at both ends)
    int32_t amplitudeLimit;
};

int32_t Draw(int32_t modulus) {
    return plugin::NextRandom() % modulus;
}

class Wave {
  public:
    Wave(int32_t period, const WaveShape& shape) : period_(period), shape_(shape) {
        Start();
        phase_ = Draw(length_);
    }

    // The next entry, starting a new wave first when this one is over.
    int32_t Next() {
        if (shape_.endsOnLastPhase ? phase_ > length_ : phase_ >= length_) {
            Start();
            phase_ = 0;
        }
        const int32_t value =
            static_cast<int32_t>(amplitude_ * std::sin(2 * phase_ * kPi / length_));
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
    int32_t length_ = 0;
    int32_t amplitude_ = 0;
    int32_t phase_ = 0;
};

plugin::WorkingBuffer<int32_t> BuildTable(int32_t count, int32_t period, const WaveShape& shape) {
    plugin::WorkingBuffer<int32_t> table(count);
    Wave wave(period, shape);
    for (int32_t& entry : table) entry = wave.Next();
    return table;
}

}  // namespace

plugin::WorkingBuffer<int32_t> BuildWaveTable(int32_t count, int32_t period) {
    return BuildTable(count, period, {true, std::numeric_limits<int32_t>::max()});
}

plugin::WorkingBuffer<int32_t> BuildWobbleTable(int32_t count, int32_t period,
                                                int32_t amplitudeLimit) {
    return BuildTable(count, period, {false, amplitudeLimit});
}

}  // namespace tamarind
