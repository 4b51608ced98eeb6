// What the processor and its operating system report about the instruction sets, and the
// setting that may hold a module below its fastest level. Header-only and dependency-free, so
// the kernel library and the plug-ins (which never link each other) read the processor the
// same way: each module compiles its own copy.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace processor {

// The identification words every decision below is made of.
struct IdentificationWords {
    bool hasCpuId;             // false on a 32-bit processor without the instruction
    uint32_t highestStandard;  // function 0, EAX
    uint32_t standardEcx;      // function 1, ECX
    uint32_t standardEdx;      // function 1, EDX
    uint32_t leaf7Ebx;         // function 7 sub-leaf 0, EBX (queried only when listed)
    uint32_t highestExtended;  // function 0x80000000, EAX
    uint32_t extendedEdx;      // function 0x80000001, EDX (queried only when listed)
    uint64_t xcr0;  // XGETBV(0), read only when OSXSAVE says the OS enabled the instruction
};

// The host's feature bit set: MMX 1, SSE 2, SSE2 4, 3DNow! 8, as the processor reports them,
// whatever the operating system saves.
enum FeatureBit : int32_t { kMmx = 1, kSse = 2, kSse2 = 4, kAmd3dNow = 8 };

constexpr int32_t HostFeatureBits(const IdentificationWords& words) {
    if (!words.hasCpuId) return 0;
    const uint32_t extendedEdx = words.highestExtended >= 0x80000000u ? words.extendedEdx : 0;
    int32_t bits = 0;
    if (words.standardEdx & (1u << 23)) bits += kMmx;
    if (extendedEdx & (1u << 31)) bits += kAmd3dNow;
    if (words.standardEdx & (1u << 25)) bits += kSse;
    if (words.standardEdx & (1u << 26)) bits += kSse2;
    return bits;
}

// AVX2 code may run when the processor has AVX and AVX2 and the OS saves the SSE and YMM
// registers on a task switch (XCR0 bits 1 and 2).
constexpr bool RunsAvx2(const IdentificationWords& words) {
    constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;
    constexpr uint64_t kSseAndYmmState = 0x6;
    if ((words.standardEcx & (kOsXsave | kAvx)) != (kOsXsave | kAvx)) return false;
    if (words.highestStandard < 7 || !(words.leaf7Ebx & kAvx2)) return false;
    return (words.xcr0 & kSseAndYmmState) == kSseAndYmmState;
}

#if defined(__i386__) || defined(__x86_64__)
namespace detail {

struct Registers {
    uint32_t eax, ebx, ecx, edx;
};

// The raw instruction: no check of the highest function first.
inline Registers CpuId(uint32_t function) {
    Registers r;
    __asm__ volatile("cpuid"
                     : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                     : "a"(function), "c"(0));
    return r;
}

// A 32-bit processor has the instruction exactly when the ID flag (EFLAGS bit 21) can be
// toggled; every 64-bit processor has it.
inline bool HasCpuIdInstruction() {
#if defined(__i386__)
    uint32_t before, after;
    __asm__ volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    return ((before ^ after) & 0x200000u) != 0;
#else
    return true;
#endif
}

// XGETBV by its mnemonic: no xsave target attribute or -mxsave needed on any compiler.
inline uint64_t ReadXcr0() {
    uint32_t low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return uint64_t{high} << 32 | low;
}

}  // namespace detail

// Queries this processor. Function 1 is read without checking the highest standard function
// (every processor with the instruction lists it); the others only where they are listed.
inline IdentificationWords ReadIdentificationWords() {
    IdentificationWords words{};
    if (!detail::HasCpuIdInstruction()) return words;
    words.hasCpuId = true;
    words.highestStandard = detail::CpuId(0).eax;
    const detail::Registers leaf1 = detail::CpuId(1);
    words.standardEcx = leaf1.ecx;
    words.standardEdx = leaf1.edx;
    if (words.highestStandard >= 7) words.leaf7Ebx = detail::CpuId(7).ebx;
    // Without OSXSAVE the instruction faults.
    if (words.standardEcx & (1u << 27)) words.xcr0 = detail::ReadXcr0();
    words.highestExtended = detail::CpuId(0x80000000u).eax;
    if (words.highestExtended >= 0x80000000u) words.extendedEdx = detail::CpuId(0x80000001u).edx;
    return words;
}
#else
inline IdentificationWords ReadIdentificationWords() {
    return IdentificationWords{};  // no x86 extensions to report
}
#endif

// The instruction-set levels a module may run, lowest first; the kernel library's and the
// plug-ins' own level types count the same way.
enum class Level : int { kScalar = 0, kSse2 = 1, kAvx2 = 2 };

// The environment variable that caps every module's level: a host, a benchmark or a bug report
// may run the SSE2 or the scalar code on a processor that has more. Read once, at load.
inline constexpr const char* kLevelSetting = "QUILLON_SIMD_LEVEL";

// The cap a setting's text names ("scalar", "sse2", "avx2", any letter case); anything else,
// or no setting, caps nothing.
constexpr Level CeilingNamedBy(const char* text) {
    if (text == nullptr) return Level::kAvx2;
    const std::string_view name(text);
    const auto named = [name](std::string_view expected) {
        if (name.size() != expected.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
            if (c != expected[i]) return false;
        }
        return true;
    };
    if (named("scalar")) return Level::kScalar;
    if (named("sse2")) return Level::kSse2;
    return Level::kAvx2;
}

inline Level CeilingFromEnvironment() {
    return CeilingNamedBy(std::getenv(kLevelSetting));
}

// The fastest level that this processor runs, the module has code for, and the setting allows.
inline Level FastestLevel(bool hasAvx2Code, bool hasSse2Code) {
    const IdentificationWords words = ReadIdentificationWords();
    Level level = Level::kScalar;
    if (hasSse2Code && (HostFeatureBits(words) & kSse2)) level = Level::kSse2;
    if (hasAvx2Code && RunsAvx2(words)) level = Level::kAvx2;
    const Level ceiling = CeilingFromEnvironment();
    return level > ceiling ? ceiling : level;
}

}  // namespace processor
