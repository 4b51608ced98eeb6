#include "random.h"

#include <ctime>

namespace plugin {
namespace {
uint32_t state = 1;
RandomSource testSource = nullptr;

// Seeding at load, the library entry point's only work; it cannot fail.
struct SeedAtLoad {
    SeedAtLoad() { SeedRandom(static_cast<uint32_t>(std::time(nullptr))); }
} seedAtLoad;
}  // namespace

void SeedRandom(uint32_t seed) {
    state = seed;
}

// The portable generator of the C standard's own example: the same sequence for one seed on
// every target, draws 0..32767.
int32_t NextRandom() {
    if (testSource != nullptr) return testSource();
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state / 65536u) % 32768u);
}

void SetRandomSourceForTesting(RandomSource source) {
    testSource = source;
}

}  // namespace plugin
