// What the processor reports of its instruction-set extensions, as the host's bit set.
#pragma once

#include <cstdint>

namespace quillon {

enum FeatureBit : int32_t { kMmx = 1, kSse = 2, kSse2 = 4, kAmd3dNow = 8 };

// The raw identification words the bit set is made of.
struct CpuIdWords {
    bool hasCpuId;             // false on a processor without the instruction
    uint32_t standardEdx;      // function 1, EDX
    uint32_t highestExtended;  // function 0x80000000, EAX
    uint32_t extendedEdx;      // function 0x80000001, EDX (queried only when listed)
};

// The bit set as a pure function of the words, so any processor can be fed to it.
constexpr int32_t FeatureBits(const CpuIdWords& words) {
    if (!words.hasCpuId) return 0;
    const uint32_t extendedEdx = words.highestExtended >= 0x80000000u ? words.extendedEdx : 0;
    int32_t bits = 0;
    if (words.standardEdx & (1u << 23)) bits += kMmx;
    if (extendedEdx & (1u << 31)) bits += kAmd3dNow;
    if (words.standardEdx & (1u << 25)) bits += kSse;
    if (words.standardEdx & (1u << 26)) bits += kSse2;
    return bits;
}

// Queries this processor.
CpuIdWords ReadCpuIdWords();

// What decides whether the AVX2 kernels may run: the processor's feature flags and the state
// the operating system saves on a task switch.
struct VectorStateWords {
    uint32_t highestStandard;  // function 0, EAX
    uint32_t standardEcx;      // function 1, ECX
    uint32_t leaf7Ebx;         // function 7 sub-leaf 0, EBX (queried only when listed)
    uint64_t xcr0;  // XCR0 through XGETBV (read only when OSXSAVE says the OS enabled it)
};

// AVX2 runs when the processor has AVX and AVX2 and the OS saves the SSE and YMM registers
// (XCR0 bits 1 and 2); without OSXSAVE, XGETBV itself would fault, so xcr0 is then unknown.
constexpr bool HasUsableAvx2(const VectorStateWords& words) {
    constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;
    constexpr uint64_t kSseAndYmmState = 0x6;
    if ((words.standardEcx & (kOsXsave | kAvx)) != (kOsXsave | kAvx)) return false;
    if (words.highestStandard < 7 || !(words.leaf7Ebx & kAvx2)) return false;
    return (words.xcr0 & kSseAndYmmState) == kSseAndYmmState;
}

// Queries this processor (all zero where there is no identification instruction).
VectorStateWords ReadVectorStateWords();

}  // namespace quillon
