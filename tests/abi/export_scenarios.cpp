#include "export_scenarios.h"

#include <random>

namespace host_view {

std::vector<uint32_t> RandomWords(int32_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint32_t> words(count);
    for (uint32_t& word : words) word = generator();
    return words;
}

std::vector<uint8_t> RandomBytes(int32_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = uint8_t(generator());
    return bytes;
}

std::vector<int32_t> RandomCoverage(int32_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<int32_t> coverage(count);
    for (int32_t& value : coverage) value = int32_t(generator() % 257);
    return coverage;
}

}  // namespace host_view
