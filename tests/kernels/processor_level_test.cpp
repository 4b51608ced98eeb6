// What the library reports of the processor, the level it chose, and Clear.
#include <gtest/gtest.h>

#include <vector>

#include "processor_identification.h"
#include "quillon.h"
#include "simd_level.h"

namespace quillon {
namespace {

TEST(GetProcessorFeature, ReportsThisProcessor) {
    const int32_t bits = GetProcessorFeature();
    EXPECT_EQ(bits, processor::HostFeatureBits(processor::ReadIdentificationWords()));
    EXPECT_EQ(bits & ~15, 0);
#if defined(__x86_64__) || defined(__SSE2__)
    constexpr int32_t kMmxSseSse2 = processor::kMmx | processor::kSse | processor::kSse2;
    EXPECT_EQ(bits & kMmxSseSse2, kMmxSseSse2);
#endif
}

// ctest runs this once more under each QUILLON_SIMD_LEVEL setting.
TEST(SimdLevel, ThisProcessorsLevelsClimbOneByOneUpToTheSetting) {
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(int(levels[i]), int(i));
    const processor::Level ceiling = processor::CeilingFromEnvironment();
    const bool avx2 = processor::RunsAvx2(processor::ReadIdentificationWords());
    SimdLevel expected = avx2 ? SimdLevel::kAvx2 : SimdLevel::kSse2;
#if !defined(__x86_64__) && !defined(__SSE2__)
    expected = SimdLevel::kScalar;
#endif
    if (int(ceiling) < int(expected)) expected = SimdLevel(int(ceiling));
    EXPECT_EQ(levels.back(), expected);
    // Every test that forces a level restores it, so this is the level chosen at load.
    EXPECT_EQ(ActiveSimdLevel(), levels.back());
    ForceSimdLevelForTesting(SimdLevel::kAvx2);
    EXPECT_EQ(ActiveSimdLevel(), expected) << "forcing cannot pass the setting either";
    ForceSimdLevelForTesting(levels.back());
}

TEST(Clear, FillsWithTheLowByteAndReturnsTheDestination) {
    std::vector<uint8_t> bytes(40, 0xEE);
    EXPECT_EQ(Clear(bytes.data() + 3, 300, 33), bytes.data() + 3);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(bytes[i], (i >= 3 && i < 36) ? 44 : 0xEE) << i;
    EXPECT_EQ(Clear(bytes.data(), 0, 0), bytes.data());
    EXPECT_EQ(bytes[0], 0xEE) << "a count of 0 writes nothing";
}

}  // namespace
}  // namespace quillon
