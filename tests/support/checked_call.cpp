#include "checked_call.h"

// The thunk itself (checked_call_i686.S). calleePops says which convention to measure against.
extern "C" uint32_t QuillonCheckedCall(const void* fn, const uint32_t* args, int32_t count,
                                       int32_t misalign, int32_t calleePops, int32_t* stackDelta);

CheckedCallResult CallStdcall(const void* fn, const uint32_t* args, int count, int misalign) {
    CheckedCallResult result{};
    result.eax = QuillonCheckedCall(fn, args, count, misalign, 1, &result.stackDelta);
    return result;
}

CheckedCallResult CallCdecl(const void* fn, const uint32_t* args, int count, int misalign) {
    CheckedCallResult result{};
    result.eax = QuillonCheckedCall(fn, args, count, misalign, 0, &result.stackDelta);
    return result;
}
