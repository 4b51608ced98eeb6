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

}  // namespace quillon
