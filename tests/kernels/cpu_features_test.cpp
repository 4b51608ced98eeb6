// Processor identification as a pure function of the identification words, and Clear.
#include "cpu_features.h"

#include <gtest/gtest.h>

#include <vector>

#include "quillon.h"
#include "simd_level.h"

namespace quillon {
namespace {

constexpr uint32_t kMmxBit = 1u << 23, kSseBit = 1u << 25, kSse2Bit = 1u << 26;
constexpr uint32_t k3dNowBit = 1u << 31;

struct FeatureCase {
    const char* processor;
    CpuIdWords words;
    int32_t expected;
};

TEST(GetProcessorFeature, BitsComeFromTheIdentificationWords) {
    const FeatureCase cases[] = {
        {"MMX, SSE, SSE2", {true, kMmxBit | kSseBit | kSse2Bit, 0x80000008u, 0}, 7},
        {"MMX and 3DNow!", {true, kMmxBit, 0x80000001u, k3dNowBit}, 9},
        {"extended functions listed up to 0x80000000 only",
         {true, kMmxBit, 0x80000000u, k3dNowBit},
         9},
        {"no extended functions", {true, kMmxBit, 0x7FFFFFFFu, k3dNowBit}, 1},
        {"other bits are ignored",
         {true, ~(kMmxBit | kSseBit | kSse2Bit), 0x80000001u, ~k3dNowBit},
         0},
        {"no identification instruction", {false, ~0u, ~0u, ~0u}, 0},
    };
    for (const auto& k : cases) EXPECT_EQ(FeatureBits(k.words), k.expected) << k.processor;
}

TEST(GetProcessorFeature, ReportsThisProcessor) {
    const int32_t bits = GetProcessorFeature();
    EXPECT_EQ(bits, FeatureBits(ReadCpuIdWords()));
    EXPECT_EQ(bits & ~15, 0);
#if defined(__x86_64__) || defined(__SSE2__)
    EXPECT_EQ(bits & (kMmx | kSse | kSse2), kMmx | kSse | kSse2);
#endif
}

constexpr uint32_t kOsXsaveBit = 1u << 27, kAvxBit = 1u << 28, kAvx2Bit = 1u << 5;
constexpr uint32_t kBothFlags = kOsXsaveBit | kAvxBit;

struct Avx2Case {
    const char* processor;
    VectorStateWords words;
    bool usable;
};

TEST(SimdLevel, Avx2RunsOnlyWhereTheProcessorHasItAndTheOsSavesTheYmmState) {
    const Avx2Case cases[] = {
        {"AVX2 with SSE and YMM state saved", {13, kBothFlags, kAvx2Bit, 0x7}, true},
        {"AVX-512 state saved as well", {13, kBothFlags, ~0u, 0xE7}, true},
        {"no AVX2 flag", {13, kBothFlags, ~kAvx2Bit, 0x7}, false},
        {"function 7 not listed", {6, kBothFlags, kAvx2Bit, 0x7}, false},
        {"no AVX flag", {13, kOsXsaveBit, kAvx2Bit, 0x7}, false},
        {"OS has not enabled XSAVE", {13, kAvxBit, kAvx2Bit, 0x7}, false},
        {"OS saves no YMM state", {13, kBothFlags, kAvx2Bit, 0x3}, false},
        {"OS saves no SSE state", {13, kBothFlags, kAvx2Bit, 0x5}, false},
        {"no identification instruction", {}, false},
    };
    for (const auto& k : cases) EXPECT_EQ(HasUsableAvx2(k.words), k.usable) << k.processor;
}

TEST(SimdLevel, ThisProcessorsLevelsStartScalarAndClimbOneByOne) {
    const std::vector<SimdLevel> levels = SupportedSimdLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(int(levels[i]), int(i));
#if defined(__x86_64__) || defined(__SSE2__)
    EXPECT_GE(levels.back(), SimdLevel::kSse2);
#endif
    const bool avx2 = HasUsableAvx2(ReadVectorStateWords());
    EXPECT_EQ(levels.back() == SimdLevel::kAvx2, avx2);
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
