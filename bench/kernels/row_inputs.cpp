#include "row_inputs.h"

#include <random>

#include "kernel_rows.h"

namespace bench {
namespace {

constexpr int32_t kLayerOpacity = 200;

// A quarter opaque, an eighth transparent, the rest anywhere between.
uint32_t RandomAlpha(std::mt19937& generator) {
    const uint32_t pick = generator() % 8;
    if (pick < 2) return 255;
    if (pick == 2) return 0;
    return generator() % 256;
}

std::vector<uint32_t> RandomRow(int32_t count, std::mt19937& generator) {
    std::vector<uint32_t> row(count);
    for (uint32_t& pixel : row) pixel = (generator() & 0x00FFFFFF) | RandomAlpha(generator) << 24;
    return row;
}

}  // namespace

RowInputs::RowInputs(int32_t count) : table(quillon::testing::HostOpacityTable(kLayerOpacity)) {
    std::mt19937 generator(20240601u + uint32_t(count));
    destination = RandomRow(count, generator);
    source = RandomRow(count, generator);
}

}  // namespace bench
