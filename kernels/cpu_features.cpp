#include "cpu_features.h"

namespace quillon {

#if defined(__i386__) || defined(__x86_64__)
namespace {

struct Registers {
    uint32_t eax, ebx, ecx, edx;
};

// The raw instruction: no check of the highest function first.
Registers CpuId(uint32_t function) {
    Registers r;
    __asm__ volatile("cpuid"
                     : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                     : "a"(function), "c"(0));
    return r;
}

// A 32-bit processor has the instruction exactly when the ID flag (EFLAGS bit 21) can be
// toggled; every 64-bit processor has it.
bool HasCpuIdInstruction() {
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
uint64_t ReadXcr0() {
    uint32_t low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return uint64_t{high} << 32 | low;
}

}  // namespace

VectorStateWords ReadVectorStateWords() {
    VectorStateWords words{};
    if (!HasCpuIdInstruction()) return words;
    words.highestStandard = CpuId(0).eax;
    if (words.highestStandard >= 1) words.standardEcx = CpuId(1).ecx;
    if (words.highestStandard >= 7) words.leaf7Ebx = CpuId(7).ebx;
    // OSXSAVE set means the OS enabled XGETBV; without it the instruction faults.
    if (words.standardEcx & (1u << 27)) words.xcr0 = ReadXcr0();
    return words;
}

CpuIdWords ReadCpuIdWords() {
    CpuIdWords words{};
    if (!HasCpuIdInstruction()) return words;
    words.hasCpuId = true;
    CpuId(0);
    words.standardEdx = CpuId(1).edx;
    words.highestExtended = CpuId(0x80000000u).eax;
    if (words.highestExtended >= 0x80000000u) words.extendedEdx = CpuId(0x80000001u).edx;
    return words;
}

#else

CpuIdWords ReadCpuIdWords() {
    return CpuIdWords{};
}  // no x86 extensions to report

VectorStateWords ReadVectorStateWords() {
    return VectorStateWords{};
}

#endif

}  // namespace quillon
