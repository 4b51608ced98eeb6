#include "processor_features.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>

#include <cstdint>
#endif

namespace plugin {

#if defined(__i386__) || defined(__x86_64__)
namespace {

constexpr uint32_t kOsXsave = 1u << 27;    // leaf 1, ECX
constexpr uint32_t kAvx = 1u << 28;        // leaf 1, ECX
constexpr uint32_t kAvx2 = 1u << 5;        // leaf 7, EBX
constexpr uint64_t kSseAndAvxState = 0x6;  // XCR0: XMM and YMM registers

// Only reached once OSXSAVE says the instruction exists.
__attribute__((target("xsave"))) uint64_t EnabledStateComponents() {
    return _xgetbv(0);
}

}  // namespace

bool ProcessorRunsAvx2() {
    // __get_cpuid checks that the instruction exists and that the leaf is listed.
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    if ((ecx & kOsXsave) == 0 || (ecx & kAvx) == 0) return false;
    if ((EnabledStateComponents() & kSseAndAvxState) != kSseAndAvxState) return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    return (ebx & kAvx2) != 0;
}

#else

bool ProcessorRunsAvx2() {
    return false;
}

#endif

}  // namespace plugin
