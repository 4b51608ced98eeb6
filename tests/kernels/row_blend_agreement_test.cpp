// Every row blend export of the export list gives at each level exactly what it gives at the
// scalar level, which is its definition: random rows of many lengths, separate and in-place
// rows, and guard pixels past the count that must never be written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kernel_rows.h"
#include "level_guard.h"
#include "quillon.h"

namespace quillon {
namespace {

struct RowExport {
    const char* name;
    void (*run)(uint32_t* destination, const uint32_t* source, int32_t count, const int32_t* table);
};

#define ROW_EXPORT_RowBlend(name) \
    {#name, [](uint32_t* d, const uint32_t* s, int32_t n, const int32_t* t) { name(d, s, n, t); }},
// The one-weight kernel takes the table's first entry as its weight.
#define ROW_EXPORT_RowBlendOneWeight(name) \
    {#name,                                \
     [](uint32_t* d, const uint32_t* s, int32_t n, const int32_t* t) { name(d, s, n, t[0]); }},
#define ROW_EXPORT_Merge(name)
#define ROW_EXPORT_BrushPaint(name)
#define ROW_EXPORT_ProcessorFeature(name)
#define ROW_EXPORT_MemoryClear(name)
#define ROW_EXPORT(signature, name, family, mode) ROW_EXPORT_##signature(name)

const RowExport kRowExports[] = {QUILLON_EXPORTS(ROW_EXPORT)};

constexpr int kGuard = 4;
constexpr uint32_t kGuardPixel = 0xDEADBEEF;
constexpr int kCounts[] = {0,  1,  2,  3,  4,  5,  6,   7,   8,   9,
                           15, 16, 17, 31, 33, 64, 100, 255, 256, 301};

// The destination row after one call, with guard pixels on both sides.
std::vector<uint32_t> Blend(const RowExport& kernel, SimdLevel level,
                            const std::vector<uint32_t>& destination,
                            const std::vector<uint32_t>& source, const std::vector<int32_t>& table,
                            bool inPlace) {
    ForceSimdLevelForTesting(level);
    const int count = static_cast<int>(destination.size());
    testing::GuardedRow padded(destination, kGuard, kGuardPixel);
    uint32_t* row = padded.data();
    kernel.run(row, inPlace ? row : source.data(), count, table.data());
    return padded.WithGuards();
}

class RowBlendAgreement : public ::testing::TestWithParam<RowExport> {};

TEST_P(RowBlendAgreement, EveryLevelMatchesTheScalarDefinition) {
    const RowExport& kernel = GetParam();
    testing::LevelGuard guard;
    testing::EdgeBiasedRows maker(1234, testing::EdgeBiasedRows::kBlendSuiteStyle);
    for (int trial = 0; trial < 3; ++trial) {
        for (int count : kCounts) {
            const auto destination = maker.Row(count), source = maker.Row(count);
            const auto table = maker.OpacityTable();
            for (bool inPlace : {false, true}) {
                const auto expected =
                    Blend(kernel, SimdLevel::kScalar, destination, source, table, inPlace);
                for (int i = 0; i < kGuard; ++i) {
                    ASSERT_EQ(expected[i], kGuardPixel);
                    ASSERT_EQ(expected[expected.size() - 1 - i], kGuardPixel);
                }
                for (SimdLevel level : SupportedSimdLevels()) {
                    ASSERT_EQ(Blend(kernel, level, destination, source, table, inPlace), expected)
                        << SimdLevelName(level) << ", count " << count
                        << (inPlace ? ", in place" : "");
                }
            }
        }
    }
}

TEST_P(RowBlendAgreement, AZeroWeightLeavesTheDestination) {
    const RowExport& kernel = GetParam();
    testing::LevelGuard guard;
    testing::EdgeBiasedRows maker(99, testing::EdgeBiasedRows::kBlendSuiteStyle);
    const auto destination = maker.Row(37), source = maker.Row(37);
    const std::vector<int32_t> zero(256, 0);
    for (SimdLevel level : SupportedSimdLevels()) {
        auto row = destination;
        ForceSimdLevelForTesting(level);
        kernel.run(row.data(), source.data(), 37, zero.data());
        EXPECT_EQ(row, destination) << SimdLevelName(level);
    }
}

// Hosts may hand over any table. Entries outside 0..256 (negative, past full strength, past 16
// bits) give every level what they give today: the scalar result, except in the SSE family,
// whose SSE2 step has always taken the low 16 bits of a weight in its lanes and so sets the
// result for the levels above it.
TEST_P(RowBlendAgreement, TablesOutsideTheWeightRangeGiveTodaysResultAtEveryLevel) {
    const RowExport& kernel = GetParam();
    const bool sse2Defines = std::string(kernel.name).starts_with("SSE_");
    testing::LevelGuard guard;
    testing::EdgeBiasedRows maker(4321, testing::EdgeBiasedRows::kBlendSuiteStyle);
    std::mt19937 draw(77);
    // The one-weight kernel takes its weight from the first entry.
    const struct {
        int count;
        int32_t oneWeight;
    } trials[] = {{8, 257}, {37, -300}, {301, 65536 + 100}, {1025, -65536 - 9}};
    for (const auto [count, oneWeight] : trials) {
        const auto destination = maker.Row(count), source = maker.Row(count);
        std::vector<int32_t> table = maker.OpacityTable();
        for (int32_t& entry : table) {
            if (draw() % 3 == 0) entry = int32_t(draw() % 140001) - 70000;
        }
        table[0] = oneWeight;
        const SimdLevel reference = sse2Defines ? SimdLevel::kSse2 : SimdLevel::kScalar;
        if (SupportedSimdLevels().back() < reference) continue;
        for (bool inPlace : {false, true}) {
            const auto expected = Blend(kernel, reference, destination, source, table, inPlace);
            for (SimdLevel level : SupportedSimdLevels()) {
                if (level < reference) continue;
                EXPECT_EQ(Blend(kernel, level, destination, source, table, inPlace), expected)
                    << SimdLevelName(level) << ", count " << count << (inPlace ? ", in place" : "");
            }
        }
    }
}

TEST_P(RowBlendAgreement, ANonPositiveCountTouchesNothing) {
    uint32_t destination = 0x12345678, source = 0x9ABCDEF0;
    const std::vector<int32_t> table(256, 256);
    GetParam().run(&destination, &source, 0, table.data());
    GetParam().run(&destination, &source, -5, table.data());
    EXPECT_EQ(destination, 0x12345678u);
}

INSTANTIATE_TEST_SUITE_P(AllRowExports, RowBlendAgreement, ::testing::ValuesIn(kRowExports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
