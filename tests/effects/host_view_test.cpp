// tamarind as a host sees it: loaded at run time, the five exports looked up by their
// undecorated names and called through pointers of their declared types, the progress
// callback a host function in the standard calling convention. On i686 every call goes through
// the stack-checking thunk as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "callback_recorder.h"
#include "checked_call.h"
#include "expected_catalogue.h"
#include "host_image.h"
#include "loaded_plugin.h"
#include "plugin_api.h"

namespace {

using namespace tamarind_test;
using plugin_test::callbackLog;
using plugin_test::HostImage;
using plugin_test::LoadedPlugin;
using plugin_test::RecordingCallback;

class HostView : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.Loaded()) << TAMARIND_PATH;
        ASSERT_NE(enumFilter_, nullptr);
        ASSERT_NE(enumParams_, nullptr);
        ASSERT_NE(paramToString_, nullptr);
        ASSERT_NE(execute_, nullptr);
        ASSERT_NE(processFilter_, nullptr);
        callbackLog = {};
    }

    std::string FilterName(int32_t index) const {
        char name[PLUGIN_NAME_BYTES] = {};
        enumFilter_(name, index);
        return name;
    }

    LoadedPlugin plugin_{TAMARIND_PATH};
    const PluginEnumFilter enumFilter_ = plugin_.Find<PluginEnumFilter>("EnumFilter");
    const PluginEnumParams enumParams_ = plugin_.Find<PluginEnumParams>("EnumParams");
    const PluginParamToString paramToString_ = plugin_.Find<PluginParamToString>("ParamToString");
    const PluginExecute execute_ = plugin_.Find<PluginExecute>("Execute");
    const PluginProcessFilter processFilter_ = plugin_.Find<PluginProcessFilter>("ProcessFilter");
};

TEST_F(HostView, ListsTheFiltersAndTheirParametersAsAHostDoes) {
    char name[PLUGIN_NAME_BYTES];
    int32_t filters = 0;
    while (enumFilter_(name, filters) == 0) {
        int32_t params = 0, minimum, maximum, defaultValue;
        char paramName[PLUGIN_NAME_BYTES];
        while (enumParams_(name, paramName, &minimum, &maximum, &defaultValue, params) == 0) {
            ++params;
        }
        EXPECT_EQ(params, kFilters[filters].paramCount) << filters;
        ++filters;
    }
    EXPECT_EQ(filters, kVisible);

    char text[32];
    EXPECT_EQ(paramToString_(FilterName(0).c_str(), 1, text, 300), 0);
    EXPECT_STREQ(text, "30.0");
}

TEST_F(HostView, RunsColourToTransparentWithTheHostsCallback) {
    HostImage host(3, 4, 0xFFFFFFFF);
    host.At(1, 2) = 0xFF000000;
    const int32_t values[] = {255, 255, 255, 0};
    EXPECT_EQ(processFilter_(FilterName(2).c_str(), host.Record(), 4, values, RecordingCallback),
              0);
    EXPECT_EQ(plugin_test::ReportedPercents(), (std::vector<int32_t>{0, 25, 50, 75}));
    EXPECT_EQ(host.At(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(host.At(1, 2), 0xFF000000u);
    EXPECT_EQ(host.Record()->modified, 1);
    EXPECT_EQ(host.Record()->dirtyBottom, 3);
    EXPECT_TRUE(host.HostObjectsIntact());

    callbackLog = {};
    HostImage again(2, 2, 0xFFFFFFFF);
    EXPECT_EQ(execute_(FilterName(2).c_str(), again.Record(), 4, values), 0);
    EXPECT_EQ(again.Pixels(), std::vector<uint32_t>(4, 0x00FFFFFF));
    EXPECT_TRUE(callbackLog.reports.empty());
}

#if defined(QUILLON_HAS_CHECKED_CALL)
// A host built by another compiler: arguments pushed right to left on a stack aligned to only
// 4 bytes, and the callee expected to remove them (stackDelta 0), the plug-in calling the
// host's callback the same way from inside.
class HostViewStack : public HostView, public ::testing::WithParamInterface<int> {
  protected:
    static uint32_t Word(const void* address) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
    }
    template <typename Pointer>
    CheckedCallResult Call(Pointer export_, std::initializer_list<uint32_t> args) const {
        const std::vector<uint32_t> words(args);
        return CallStdcall(reinterpret_cast<const void*>(export_), words.data(),
                           static_cast<int>(words.size()), GetParam());
    }
};

TEST_P(HostViewStack, EveryExportRemovesItsArgumentsOnAMisalignedStack) {
    char name[PLUGIN_NAME_BYTES] = {};
    CheckedCallResult result = Call(enumFilter_, {Word(name), 2});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_EQ(result.eax, 0u);
    EXPECT_EQ(std::string(name), FilterName(2));
    result = Call(enumFilter_, {Word(name), 12});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_EQ(result.eax, 0xFFFFFFFFu);

    char paramName[PLUGIN_NAME_BYTES] = {};
    int32_t minimum = -1, maximum = -1, defaultValue = -1;
    result = Call(enumParams_, {Word(name), Word(paramName), Word(&minimum), Word(&maximum),
                                Word(&defaultValue), 3});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_EQ(result.eax, 0u);
    EXPECT_EQ(maximum, 255);
    EXPECT_EQ(defaultValue, 0);

    const std::string rotation = FilterName(0);
    char text[32] = {};
    result = Call(paramToString_, {Word(rotation.c_str()), 1, Word(text), 300});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_STREQ(text, "30.0");

    const int32_t values[] = {255, 255, 255, 0};
    HostImage direct(2, 2, 0xFFFFFFFF);
    result = Call(execute_, {Word(name), Word(direct.Record()), 4, Word(values)});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_EQ(result.eax, 0u);
    EXPECT_EQ(direct.At(1, 1), 0x00FFFFFFu);

    HostImage host(2, 3, 0xFFFFFFFF);
    callbackLog.cancelAtCall = 2;
    result = Call(processFilter_, {Word(name), Word(host.Record()), 4, Word(values),
                                   Word(reinterpret_cast<const void*>(RecordingCallback))});
    EXPECT_EQ(result.stackDelta, 0);
    EXPECT_EQ(result.eax, 0u);
    EXPECT_EQ(plugin_test::ReportedPercents(), (std::vector<int32_t>{0, 33, 66}));
    EXPECT_EQ(host.At(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(host.At(1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(host.Record()->modified, 1);
}

INSTANTIATE_TEST_SUITE_P(Misalign, HostViewStack, ::testing::Values(0, 4, 8, 12));
#endif

}  // namespace
