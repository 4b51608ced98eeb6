// Calls a function the way a 32-bit Windows host built by another compiler does: the 32-bit
// arguments pushed right to left on a stack that is 16-byte aligned minus `misalign` (0, 4, 8 or
// 12) at the call, then measures the stack pointer after the call. stackDelta is that pointer
// minus the one the convention requires (0 is right; positive means the callee removed more than
// its share), so a wrong calling convention fails a test instead of crashing later. The thunk
// restores its own stack whatever the callee did; for cdecl it removes the arguments itself after
// measuring.
//
// i686 only: on other targets nothing is declared and the checked_call library is empty.
#pragma once

#include <cstdint>

#if defined(__i386__)
#define QUILLON_HAS_CHECKED_CALL 1

struct CheckedCallResult {
    uint32_t eax;
    int32_t stackDelta;
};

// The callee removes its arguments (the standard Windows convention).
CheckedCallResult CallStdcall(const void* fn, const uint32_t* args, int count, int misalign);

// The caller removes them (the C convention).
CheckedCallResult CallCdecl(const void* fn, const uint32_t* args, int count, int misalign);

#endif
