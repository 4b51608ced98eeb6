// Whether this processor and its operating system can run the plug-ins' AVX2 paths. The
// kernel library answers the same question for itself; the plug-ins never link it.
#pragma once

namespace plugin {

// AVX2 (CPUID leaf 7, EBX bit 5) with the YMM state saved by the operating system (OSXSAVE,
// then XCR0 bits 1 and 2). False on any processor that is not x86.
bool ProcessorRunsAvx2();

}  // namespace plugin
