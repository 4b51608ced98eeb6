// The plug-ins take their AVX2 paths only when the processor has AVX2 and the operating system
// saves the YMM registers: an AVX2 bit alone, without OSXSAVE or with the YMM state off in XCR0,
// must not do.
#include "processor_features.h"

#include <gtest/gtest.h>

namespace {

using plugin::Avx2Evidence;

constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;
constexpr Avx2Evidence kCapable{true, kOsXsave | kAvx, 0x7, true, kAvx2};

TEST(ProcessorFeatures, Avx2NeedsTheBitAvxOsxsaveAndTheYmmStateSaved) {
    struct Case {
        const char* what;
        Avx2Evidence evidence;
        bool runs;
    };
    const Case kCases[] = {
        {"everything present", kCapable, true},
        {"only XMM and YMM saved", {true, kOsXsave | kAvx, 0x6, true, kAvx2}, true},
        {"no AVX2 bit", {true, kOsXsave | kAvx, 0x7, true, 0}, false},
        {"no AVX bit", {true, kOsXsave, 0x7, true, kAvx2}, false},
        {"no OSXSAVE", {true, kAvx, 0x7, true, kAvx2}, false},
        {"YMM state not saved", {true, kOsXsave | kAvx, 0x3, true, kAvx2}, false},
        {"XMM state not saved", {true, kOsXsave | kAvx, 0x5, true, kAvx2}, false},
        {"leaf 7 not listed", {true, kOsXsave | kAvx, 0x7, false, kAvx2}, false},
        {"leaf 1 not listed", {false, kOsXsave | kAvx, 0x7, true, kAvx2}, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(plugin::RunsAvx2(c.evidence), c.runs) << c.what;
}

}  // namespace
