// The thunk itself: arguments arrive in order on the stack alignment asked for, and a callee
// of the other convention shows as a stack pointer off by the argument bytes.
#include "checked_call.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uintptr_t g_firstArgumentAlignment;  // the first argument's address modulo 16

uint32_t __attribute__((stdcall)) WeighStdcall(uint32_t a, uint32_t b, uint32_t c) {
    g_firstArgumentAlignment = reinterpret_cast<uintptr_t>(&a) & 15;
    return a + 16 * b + 256 * c;
}

uint32_t __attribute__((cdecl)) WeighCdecl(uint32_t a, uint32_t b, uint32_t c) {
    g_firstArgumentAlignment = reinterpret_cast<uintptr_t>(&a) & 15;
    return a + 16 * b + 256 * c;
}

uint32_t __attribute__((stdcall)) Answer() {
    return 42;
}

using Thunk = CheckedCallResult (*)(const void*, const uint32_t*, int, int);

struct ConventionCase {
    const char* name;
    const void* callee;
    Thunk thunk;
    int32_t stackDelta;  // what the thunk must report
};

const ConventionCase kConventionCases[] = {
    {"StdcallAsStdcall", reinterpret_cast<const void*>(&WeighStdcall), &CallStdcall, 0},
    {"CdeclAsCdecl", reinterpret_cast<const void*>(&WeighCdecl), &CallCdecl, 0},
    // The callee removes its 12 bytes although the caller expects to: 12 too high.
    {"StdcallAsCdecl", reinterpret_cast<const void*>(&WeighStdcall), &CallCdecl, 12},
    // The callee leaves its 12 bytes although it should remove them: 12 too low.
    {"CdeclAsStdcall", reinterpret_cast<const void*>(&WeighCdecl), &CallStdcall, -12},
};

class CheckedCallTest : public testing::TestWithParam<ConventionCase> {};

TEST_P(CheckedCallTest, PassesArgumentsInOrderOnTheAskedAlignmentAndMeasuresTheStack) {
    const uint32_t args[] = {1, 2, 3};
    for (int misalign : {0, 4, 8, 12}) {
        SCOPED_TRACE(testing::Message() << "misalign " << misalign);
        g_firstArgumentAlignment = 99;
        const CheckedCallResult result = GetParam().thunk(GetParam().callee, args, 3, misalign);
        EXPECT_EQ(result.eax, 1u + 16 * 2 + 256 * 3);
        EXPECT_EQ(result.stackDelta, GetParam().stackDelta);
        EXPECT_EQ(g_firstArgumentAlignment, uintptr_t((16 - misalign) % 16));
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, CheckedCallTest, testing::ValuesIn(kConventionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedCall, CallsAFunctionWithoutArguments) {
    for (int misalign : {0, 4, 8, 12}) {
        const CheckedCallResult result =
            CallStdcall(reinterpret_cast<const void*>(&Answer), nullptr, 0, misalign);
        EXPECT_EQ(result.eax, 42u);
        EXPECT_EQ(result.stackDelta, 0);
    }
}

}  // namespace
