// One small valid call for each signature of the export list: its arguments, and what it leaves
// behind (its result and every buffer it may touch, guard pixels past the count included), so
// that the loaded export and the in-process one can be run on equal scenarios and compared.
// A scenario is built the same way every time.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "kernel_rows.h"
#include "quillon.h"

namespace host_view {

struct Outcome {
    uint64_t returned = 0;  // 0 for exports that return nothing
    std::vector<uint32_t> memory;
};

constexpr int32_t kCount = 37;  // whole vector steps and a tail
constexpr int32_t kGuard = 3;   // pixels past the count

std::vector<uint32_t> RandomWords(int32_t count, uint32_t seed);
std::vector<uint8_t> RandomBytes(int32_t count, uint32_t seed);
std::vector<int32_t> RandomCoverage(int32_t count, uint32_t seed);  // 0..256

using quillon::testing::HostOpacityTable;

// Every buffer as 32-bit words, one after the other.
template <class... Buffers>
std::vector<uint32_t> Snapshot(const Buffers&... buffers) {
    std::vector<uint32_t> words;
    (words.insert(words.end(), buffers.begin(), buffers.end()), ...);
    return words;
}

struct RowBlendScenario {
    using Function = QuillonRowBlend;
    static constexpr bool kCallerPops = false;
    std::vector<uint32_t> destination = RandomWords(kCount + kGuard, 1);
    std::vector<uint32_t> source = RandomWords(kCount + kGuard, 2);
    std::vector<int32_t> table = HostOpacityTable(256);

    auto Arguments() { return std::tuple(destination.data(), source.data(), kCount, table.data()); }
    Outcome Observe(uint64_t returned) const {
        return {returned, Snapshot(destination, source, table)};
    }
};

struct RowBlendOneWeightScenario {
    using Function = QuillonRowBlendOneWeight;
    static constexpr bool kCallerPops = false;
    std::vector<uint32_t> destination = RandomWords(kCount + kGuard, 3);
    std::vector<uint32_t> source = RandomWords(kCount + kGuard, 4);

    auto Arguments() { return std::tuple(destination.data(), source.data(), kCount, int32_t{200}); }
    Outcome Observe(uint64_t returned) const { return {returned, Snapshot(destination, source)}; }
};

struct MergeScenario {
    using Function = QuillonMerge;
    static constexpr bool kCallerPops = false;
    std::vector<uint32_t> lower = RandomWords(kCount + kGuard, 5);
    std::vector<uint32_t> upper = RandomWords(kCount + kGuard, 6);
    std::vector<uint8_t> mask = RandomBytes(kCount + kGuard, 7);
    std::vector<uint32_t> out = RandomWords(kCount + kGuard, 8);

    auto Arguments() {
        return std::tuple(lower.data(), upper.data(), kCount, mask.data(), out.data(),
                          int32_t{200});
    }
    Outcome Observe(uint64_t returned) const {
        return {returned, Snapshot(lower, upper, mask, out)};
    }
};

// The one family with the C convention.
struct BrushPaintScenario {
    using Function = QuillonBrushPaint;
    static constexpr bool kCallerPops = true;
    std::vector<uint32_t> destination = RandomWords(kCount + kGuard, 9);
    std::vector<uint32_t> source = RandomWords(kCount + kGuard, 10);
    std::vector<int32_t> mask = RandomCoverage(kCount + kGuard, 11);

    auto Arguments() {
        return std::tuple(kCount, destination.data(), source.data(), mask.data(), int32_t{256});
    }
    Outcome Observe(uint64_t returned) const {
        return {returned, Snapshot(destination, source, mask)};
    }
};

struct ProcessorFeatureScenario {
    using Function = QuillonProcessorFeature;
    static constexpr bool kCallerPops = false;

    auto Arguments() { return std::tuple(); }
    Outcome Observe(uint64_t returned) const { return {returned, {}}; }
};

// An odd byte count, so a fill that rounds up to whole words shows.
struct MemoryClearScenario {
    using Function = QuillonMemoryClear;
    static constexpr bool kCallerPops = false;
    std::vector<uint32_t> bytes = RandomWords(kCount + kGuard, 12);

    auto Arguments() { return std::tuple(bytes.data(), int32_t{300}, uint32_t(4 * kCount - 1)); }
    // The returned address as an offset from the destination, so two scenarios compare.
    Outcome Observe(uint64_t returned) const {
        return {returned - reinterpret_cast<uintptr_t>(bytes.data()), Snapshot(bytes)};
    }
};

}  // namespace host_view
