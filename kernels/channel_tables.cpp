#include "channel_tables.h"

#include <cfenv>
#include <iterator>

#include "blend_arithmetic.h"
#include "sse_lane_modes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon {

alignas(64) uint8_t gChannelTables[kChannelTableCount][kChannelTableSize];

namespace {

struct TabledFormula {
    ChannelTable table;
    int (*channel)(int d, int s);
};

template <class Mode>
constexpr TabledFormula Shared() {
    return {Mode::kTable, [](int d, int s) { return Mode::Channel(d, s); }};
}
template <class Mode>
constexpr TabledFormula Pair() {
    return {Mode::kPairTable, [](int d, int s) { return Mode::PairChannel(d, s); }};
}
template <class Mode>
constexpr TabledFormula Tail() {
    return {Mode::kTailTable, [](int d, int s) { return Mode::TailChannel(d, s); }};
}

constexpr TabledFormula kFormulas[] = {
    Shared<modes::Multiply>(),  Shared<modes::Screen>(),    Shared<modes::Divide>(),
    Shared<modes::Overlay>(),   Shared<modes::Hardlight>(), Shared<modes::ColorDodge>(),
    Shared<modes::ColorBurn>(), Shared<modes::Softlight>(), Pair<sse::Multiply>(),
    Tail<sse::Multiply>(),      Pair<sse::Screen>(),        Tail<sse::Screen>(),
    Pair<sse::Overlay2>(),      Tail<sse::Overlay2>(),
};
static_assert(std::size(kFormulas) == kChannelTableCount, "one formula for every table");

// Softlight's doubles round as the SSE unit is set: the tables are built under the default
// state (round to nearest, no flush to zero, every exception masked) whatever the host has set,
// and the host's state is put back afterwards.
class DefaultFloatingPointState {
  public:
    DefaultFloatingPointState() {
#if defined(__SSE2__)
        _mm_setcsr(kDefaultControl);
#else
        std::fesetround(FE_TONEAREST);
#endif
    }
    ~DefaultFloatingPointState() {
#if defined(__SSE2__)
        _mm_setcsr(saved_);
#else
        std::fesetround(saved_);
#endif
    }
    DefaultFloatingPointState(const DefaultFloatingPointState&) = delete;
    DefaultFloatingPointState& operator=(const DefaultFloatingPointState&) = delete;

  private:
#if defined(__SSE2__)
    static constexpr unsigned kDefaultControl = 0x1F80;
    unsigned saved_ = _mm_getcsr();
#else
    int saved_ = std::fegetround();
#endif
};

// Fills the tables while the library loads, ahead of the other static objects of the binary.
struct LoadTimeBuild {
    LoadTimeBuild() { BuildChannelTables(); }
};
[[gnu::init_priority(101)]] LoadTimeBuild loadTimeBuild;

}  // namespace

void BuildChannelTables() {
    const DefaultFloatingPointState defaultState;
    for (const TabledFormula& formula : kFormulas) {
        uint8_t* entries = gChannelTables[static_cast<int>(formula.table)];
        for (int d = 0; d < 256; ++d) {
            for (int s = 0; s < 256; ++s) entries[d << 8 | s] = uint8_t(formula.channel(d, s));
        }
    }
}

}  // namespace quillon
