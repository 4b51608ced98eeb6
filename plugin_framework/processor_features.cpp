#include "processor_features.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace plugin {

#if defined(__i386__) || defined(__x86_64__)
namespace {

constexpr uint32_t kOsXsave = 1u << 27;

// Only reached once OSXSAVE says the instruction exists.
__attribute__((target("xsave"))) uint64_t EnabledStateComponents() {
    return _xgetbv(0);
}

}  // namespace

Avx2Evidence ReadAvx2Evidence() {
    Avx2Evidence evidence{};
    // __get_cpuid checks that the instruction exists and that the leaf is listed.
    unsigned eax, ebx, ecx, edx;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        evidence.hasLeaf1 = true;
        evidence.leaf1Ecx = ecx;
        if (ecx & kOsXsave) evidence.xcr0 = EnabledStateComponents();
    }
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
        evidence.hasLeaf7 = true;
        evidence.leaf7Ebx = ebx;
    }
    return evidence;
}

#else

Avx2Evidence ReadAvx2Evidence() {
    return Avx2Evidence{};
}

#endif

bool ProcessorRunsAvx2() {
    return RunsAvx2(ReadAvx2Evidence());
}

}  // namespace plugin
