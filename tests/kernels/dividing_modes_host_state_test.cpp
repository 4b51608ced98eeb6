// The dividing modes (Divide, ColorDodge, ColorBurn) take their quotients through a float
// division in the vector lanes. A host may call with any MXCSR state (rounding mode,
// flush-to-zero, denormals-are-zero, exceptions unmasked), so every export of those modes, at
// every level and under every such state, must give what the scalar level gives under the
// default state: over every destination and source byte pair, at full and at random weights.
#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <cstdint>
#include <functional>
#include <ios>
#include <string>
#include <vector>

#include "host_float_states.h"
#include "kernel_rows.h"
#include "level_guard.h"
#include "quillon.h"
#include "simd_level.h"

namespace quillon {
namespace {

// Each channel of pixel k meets every other byte: blue and red take d = k >> 8, s = k & 255,
// green the pair the other way round; the alpha bytes vary so that the weights do too.
struct AllPairRows {
    std::vector<uint32_t> destination, source;
};
AllPairRows EveryBytePair() {
    AllPairRows rows;
    for (uint32_t k = 0; k < 65536; ++k) {
        const uint32_t high = k >> 8, low = k & 0xFF;
        rows.destination.push_back(high | low << 8 | (255 - high) << 16 | (k * 37 & 0xFF) << 24);
        rows.source.push_back(low | high << 8 | low << 16 | (k % 3 == 0 ? 255u : low) << 24);
    }
    return rows;
}

// One call of an export on the rows, with the weights fixed by `full` (all at their top) or
// drawn once; returns the pixels it wrote.
using ExportRun = std::function<std::vector<uint32_t>(const AllPairRows&, bool full)>;

struct DividingExport {
    const char* name;
    ExportRun run;
};

std::vector<int32_t> Weights(bool full, int32_t top, int32_t count, uint32_t seed) {
    testing::EdgeBiasedRows random(seed, testing::EdgeBiasedRows::kSseSuiteStyle);
    std::vector<int32_t> weights(count, top);
    if (!full) {
        for (int32_t& weight : weights) weight = random.Below(top + 1);
    }
    return weights;
}

#define DIVIDING_RowBlend(name)                                                   \
    {#name, [](const AllPairRows& rows, bool full) {                              \
         std::vector<uint32_t> row = rows.destination;                            \
         const std::vector<int32_t> table = Weights(full, 256, 256, 1);           \
         name(row.data(), rows.source.data(), int32_t(row.size()), table.data()); \
         return row;                                                              \
     }},
#define DIVIDING_RowBlendOneWeight(name)                                             \
    {#name, [](const AllPairRows& rows, bool full) {                                 \
         std::vector<uint32_t> row = rows.destination;                               \
         name(row.data(), rows.source.data(), int32_t(row.size()), full ? 256 : 77); \
         return row;                                                                 \
     }},
#define DIVIDING_Merge(name)                                                                  \
    {#name, [](const AllPairRows& rows, bool full) {                                          \
         const int32_t count = int32_t(rows.destination.size());                              \
         std::vector<uint8_t> mask;                                                           \
         for (int32_t weight : Weights(full, 255, count, 2)) mask.push_back(uint8_t(weight)); \
         std::vector<uint32_t> out(count);                                                    \
         name(rows.destination.data(), rows.source.data(), count, mask.data(), out.data(),    \
              full ? 255 : 200);                                                              \
         return out;                                                                          \
     }},
#define DIVIDING_BrushPaint(name)                                                                  \
    {#name, [](const AllPairRows& rows, bool full) {                                               \
         std::vector<uint32_t> row = rows.destination;                                             \
         const std::vector<int32_t> mask = Weights(full, 65535, int32_t(row.size()), 3);           \
         name(int32_t(row.size()), row.data(), rows.source.data(), mask.data(), full ? 256 : 180); \
         return row;                                                                               \
     }},
#define DIVIDING_ProcessorFeature(name)
#define DIVIDING_MemoryClear(name)
#define DIVIDING_EXPORT(signature, name, family, mode) DIVIDING_##signature(name)

std::vector<DividingExport> DividingExports() {
    const std::vector<DividingExport> all = {QUILLON_EXPORTS(DIVIDING_EXPORT)};
    std::vector<DividingExport> dividing;
    for (const DividingExport& candidate : all) {
        const std::string name = candidate.name;
        for (const char* mode : {"Divide", "ColorDodge", "ColorBurn"}) {
            if (name.find(mode) != std::string::npos) dividing.push_back(candidate);
        }
    }
    return dividing;
}

TEST(DividingModes, EveryExportAtEveryLevelIgnoresTheHostFloatState) {
    const AllPairRows rows = EveryBytePair();
    const std::vector<DividingExport> exports = DividingExports();
    ASSERT_GE(exports.size(), 12u);  // the row, SSE, merge and brush families of each mode
    testing::LevelGuard guard;
    for (const DividingExport& kernel : exports) {
        for (bool full : {true, false}) {
            ForceSimdLevelForTesting(SimdLevel::kScalar);
            const std::vector<uint32_t> expected = kernel.run(rows, full);
            for (unsigned state : testing::HostFloatStates()) {
                for (SimdLevel level : SupportedSimdLevels()) {
                    ForceSimdLevelForTesting(level);
                    std::vector<uint32_t> got;
                    {
                        const testing::HostFloatState hostState(state);
                        got = kernel.run(rows, full);
                    }
                    int mismatches = 0;
                    for (size_t i = 0; i < got.size(); ++i) mismatches += got[i] != expected[i];
                    EXPECT_EQ(mismatches, 0)
                        << kernel.name << " at " << SimdLevelName(level) << ", MXCSR " << std::hex
                        << state << (full ? ", full weights" : ", random weights");
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillon

#endif
