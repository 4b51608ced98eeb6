// Whether this processor and its operating system can run the plug-ins' AVX2 paths. The
// kernel library answers the same question for itself; the plug-ins never link it.
#pragma once

#include <cstdint>

namespace plugin {

// What the processor reports that bears on AVX2.
struct Avx2Evidence {
    bool hasLeaf1;      // CPUID leaf 1 is listed
    uint32_t leaf1Ecx;  // OSXSAVE (bit 27) and AVX (bit 28)
    uint64_t xcr0;      // the state components the OS saves; read only when OSXSAVE is set
    bool hasLeaf7;      // CPUID leaf 7 is listed
    uint32_t leaf7Ebx;  // AVX2 (bit 5)
};

// AVX2 and AVX, with the XMM and YMM state (XCR0 bits 1 and 2) saved by the operating system
// (OSXSAVE): a pure function of the evidence, so any processor can be fed to it.
constexpr bool RunsAvx2(const Avx2Evidence& evidence) {
    constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;
    constexpr uint64_t kXmmAndYmmState = 0x6;
    if (!evidence.hasLeaf1 || !evidence.hasLeaf7) return false;
    if ((evidence.leaf1Ecx & kOsXsave) == 0 || (evidence.leaf1Ecx & kAvx) == 0) return false;
    if ((evidence.xcr0 & kXmmAndYmmState) != kXmmAndYmmState) return false;
    return (evidence.leaf7Ebx & kAvx2) != 0;
}

// Queries this processor: all zero where it is not x86. XGETBV runs only once OSXSAVE says the
// instruction exists.
Avx2Evidence ReadAvx2Evidence();

// RunsAvx2 of this processor's evidence.
bool ProcessorRunsAvx2();

}  // namespace plugin
