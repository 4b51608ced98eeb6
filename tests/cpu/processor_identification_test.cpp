// The processor's report as pure functions of its identification words, and the level setting.
#include "processor_identification.h"

#include <gtest/gtest.h>

namespace processor {
namespace {

// A processor, its words, and what the function under test makes of them.
template <class Result>
struct Case {
    const char* processor;
    IdentificationWords words;
    Result expected;
};

constexpr uint32_t kMmxBit = 1u << 23, kSseBit = 1u << 25, kSse2Bit = 1u << 26;
constexpr uint32_t k3dNowBit = 1u << 31;

IdentificationWords Features(bool hasCpuId, uint32_t edx, uint32_t highestExtended,
                             uint32_t extendedEdx) {
    IdentificationWords words{};
    words.hasCpuId = hasCpuId;
    words.standardEdx = edx;
    words.highestExtended = highestExtended;
    words.extendedEdx = extendedEdx;
    return words;
}

TEST(HostFeatureBits, ComeFromTheIdentificationWords) {
    const Case<int32_t> cases[] = {
        {"MMX, SSE, SSE2", Features(true, kMmxBit | kSseBit | kSse2Bit, 0x80000008u, 0), 7},
        {"MMX and 3DNow!", Features(true, kMmxBit, 0x80000001u, k3dNowBit), 9},
        {"extended functions listed up to 0x80000000 only",
         Features(true, kMmxBit, 0x80000000u, k3dNowBit), 9},
        {"no extended functions", Features(true, kMmxBit, 0x7FFFFFFFu, k3dNowBit), 1},
        {"other bits are ignored",
         Features(true, ~(kMmxBit | kSseBit | kSse2Bit), 0x80000001u, ~k3dNowBit), 0},
        {"no identification instruction", Features(false, ~0u, ~0u, ~0u), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HostFeatureBits(c.words), c.expected) << c.processor;
}

constexpr uint32_t kOsXsaveBit = 1u << 27, kAvxBit = 1u << 28, kAvx2Bit = 1u << 5;
constexpr uint32_t kBothFlags = kOsXsaveBit | kAvxBit;

IdentificationWords VectorState(uint32_t highestStandard, uint32_t ecx, uint32_t leaf7Ebx,
                                uint64_t xcr0) {
    IdentificationWords words{};
    words.hasCpuId = highestStandard > 0;
    words.highestStandard = highestStandard;
    words.standardEcx = ecx;
    words.leaf7Ebx = leaf7Ebx;
    words.xcr0 = xcr0;
    return words;
}

TEST(RunsAvx2, OnlyWithTheBitsAvxOsxsaveAndTheYmmStateSaved) {
    const Case<bool> cases[] = {
        {"AVX2 with SSE and YMM state saved", VectorState(13, kBothFlags, kAvx2Bit, 0x7), true},
        {"only SSE and YMM state saved", VectorState(13, kBothFlags, kAvx2Bit, 0x6), true},
        {"AVX-512 state saved as well", VectorState(13, kBothFlags, ~0u, 0xE7), true},
        {"no AVX2 flag", VectorState(13, kBothFlags, ~kAvx2Bit, 0x7), false},
        {"function 7 not listed", VectorState(6, kBothFlags, kAvx2Bit, 0x7), false},
        {"no AVX flag", VectorState(13, kOsXsaveBit, kAvx2Bit, 0x7), false},
        {"OS has not enabled XSAVE", VectorState(13, kAvxBit, kAvx2Bit, 0x7), false},
        {"OS saves no YMM state", VectorState(13, kBothFlags, kAvx2Bit, 0x3), false},
        {"OS saves no SSE state", VectorState(13, kBothFlags, kAvx2Bit, 0x5), false},
        {"no identification instruction", IdentificationWords{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsAvx2(c.words), c.expected) << c.processor;
}

TEST(LevelSetting, NamesACeilingOrNone) {
    struct Case {
        const char* text;
        Level ceiling;
    };
    const Case cases[] = {
        {"scalar", Level::kScalar}, {"SSE2", Level::kSse2},  {"sse2", Level::kSse2},
        {"avx2", Level::kAvx2},     {nullptr, Level::kAvx2}, {"", Level::kAvx2},
        {"sse", Level::kAvx2},      {"sse2 ", Level::kAvx2}, {"avx512", Level::kAvx2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CeilingNamedBy(c.text), c.ceiling) << (c.text ? c.text : "(no setting)");
    }
}

}  // namespace
}  // namespace processor
