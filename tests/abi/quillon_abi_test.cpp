// The host's view of quillon: the built library loaded at run time, every export of the export
// list found under its plain name and called through a pointer of its declared type, with the
// same result as the kernel linked into this test. On i686 every call also goes through the
// checked-call thunk on a stack misaligned by 0, 4, 8 and 12 bytes, which must find the stack
// pointer where the export's convention leaves it; the linked-in kernel does so at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "checked_call.h"
#include "export_scenarios.h"
#include "level_guard.h"
#include "loaded_library.h"
#include "quillon.h"
#include "simd_level.h"

namespace {

using host_view::Outcome;

// An argument or result as the 32-bit word a host passes (addresses whole on 64-bit targets).
template <class T>
uint64_t ToWord(T value) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<uintptr_t>(value);
    } else {
        return uint32_t(value);
    }
}

template <class Scenario>
constexpr bool kReturnsValue = !std::is_void_v<decltype(std::apply(
    std::declval<typename Scenario::Function>(), std::declval<Scenario&>().Arguments()))>;

template <class Scenario>
Outcome CallThroughPointer(typename Scenario::Function function) {
    Scenario scenario;
    if constexpr (kReturnsValue<Scenario>) {
        return scenario.Observe(ToWord(std::apply(function, scenario.Arguments())));
    } else {
        std::apply(function, scenario.Arguments());
        return scenario.Observe(0);
    }
}

void ExpectSameOutcome(const Outcome& actual, const Outcome& expected) {
    EXPECT_EQ(actual.returned, expected.returned) << "returned value";
    ASSERT_EQ(actual.memory.size(), expected.memory.size());
    const auto differs =
        std::mismatch(actual.memory.begin(), actual.memory.end(), expected.memory.begin());
    if (differs.first != actual.memory.end()) {
        ADD_FAILURE() << "word " << (differs.first - actual.memory.begin())
                      << " of the buffers is 0x" << std::hex << *differs.first << ", expected 0x"
                      << *differs.second;
    }
}

#if defined(QUILLON_HAS_CHECKED_CALL)
template <class Scenario>
Outcome CallThroughThunk(const void* function, int misalign, int32_t& stackDelta) {
    Scenario scenario;
    const auto words = std::apply(
        [](auto... argument) { return std::vector<uint32_t>{uint32_t(ToWord(argument))...}; },
        scenario.Arguments());
    const auto call = Scenario::kCallerPops ? &CallCdecl : &CallStdcall;
    const CheckedCallResult result = call(function, words.data(), int(words.size()), misalign);
    stackDelta = result.stackDelta;
    return scenario.Observe(kReturnsValue<Scenario> ? result.eax : 0);
}
#endif

#if defined(QUILLON_HAS_CHECKED_CALL)
// The export entered on a stack misaligned by 0, 4, 8 and 12 bytes gives the expected outcome
// and leaves the stack pointer where its convention says.
template <class Scenario>
void CheckOnMisalignedStacks(const void* function, const Outcome& expected) {
    for (int misalign : {0, 4, 8, 12}) {
        SCOPED_TRACE(testing::Message() << "stack misaligned by " << misalign);
        int32_t stackDelta = 0;
        const Outcome outcome = CallThroughThunk<Scenario>(function, misalign, stackDelta);
        EXPECT_EQ(stackDelta, 0) << "the stack pointer after the call is off: wrong convention";
        ExpectSameOutcome(outcome, expected);
    }
}
#endif

// The loaded export (at the level its library chose) against the one linked in (at the scalar
// definition), on equal scenarios. On i686 both are also entered on misaligned stacks, the
// linked-in one at every level this processor runs, since each level spills its own registers.
template <class Scenario>
void CheckExport(typename Scenario::Function linkedIn, const void* loaded) {
    EXPECT_NE(loaded, reinterpret_cast<const void*>(linkedIn)) << "not the library's own code";
    Outcome expected;
    {
        const quillon::testing::LevelGuard scalar(quillon::SimdLevel::kScalar);
        expected = CallThroughPointer<Scenario>(linkedIn);
    }
    ExpectSameOutcome(
        CallThroughPointer<Scenario>(reinterpret_cast<typename Scenario::Function>(loaded)),
        expected);
#if defined(QUILLON_HAS_CHECKED_CALL)
    CheckOnMisalignedStacks<Scenario>(loaded, expected);
    for (const quillon::SimdLevel level : quillon::SupportedSimdLevels()) {
        SCOPED_TRACE(quillon::SimdLevelName(level));
        const quillon::testing::LevelGuard forced(level);
        CheckOnMisalignedStacks<Scenario>(reinterpret_cast<const void*>(linkedIn), expected);
    }
#endif
}

struct ExportCase {
    const char* name;
    void (*check)(const void* loaded);
};

// Taking each export's address as its signature's type also checks quillon.h's declarations
// against the signature typedefs at compile time.
#define QUILLON_ABI_CASE(signature, name, family, mode)                        \
    ExportCase{#name, [](const void* loaded) {                                 \
                   CheckExport<host_view::signature##Scenario>(&name, loaded); \
               }},
const ExportCase kExportCases[] = {QUILLON_EXPORTS(QUILLON_ABI_CASE)};
#undef QUILLON_ABI_CASE

void PrintTo(const ExportCase& entry, std::ostream* out) {
    *out << entry.name;
}

// Signatures of the list that have no entry yet still compile here.
[[maybe_unused]] constexpr auto kMergeCheck = &CheckExport<host_view::MergeScenario>;
[[maybe_unused]] constexpr auto kBrushPaintCheck = &CheckExport<host_view::BrushPaintScenario>;

class ExportAbiTest : public testing::TestWithParam<ExportCase> {};

TEST_P(ExportAbiTest, LoadedExportCalledAsDeclaredMatchesTheKernel) {
    const LoadedLibrary& library = LoadedLibrary::Quillon();
    ASSERT_TRUE(library.IsLoaded()) << "cannot load " << library.Path();
    const void* loaded = library.Find(GetParam().name);
    ASSERT_NE(loaded, nullptr) << GetParam().name << " is not exported under its plain name";
    GetParam().check(loaded);
}

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportAbiTest, testing::ValuesIn(kExportCases),
                         [](const auto& info) { return std::string(info.param.name); });

#if defined(_WIN32)
TEST(QuillonDll, ExportDirectoryListsExactlyThePlainNamesOfTheExportList) {
    const LoadedLibrary& library = LoadedLibrary::Quillon();
    ASSERT_TRUE(library.IsLoaded()) << "cannot load " << library.Path();
    std::vector<std::string> expected;
    for (const ExportCase& entry : kExportCases) expected.emplace_back(entry.name);
    std::sort(expected.begin(), expected.end());

    const LoadedLibrary::ExportDirectory directory = library.ReadExportDirectory();
    std::vector<std::string> names = directory.names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(directory.entryPoints, expected.size()) << "entry points without a name";
}
#endif

}  // namespace
