// tamarind as a host sees it: loaded at run time, the five exports looked up by their
// undecorated names and called through pointers of their declared types, the progress
// callback a host function in the standard calling convention.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "callback_recorder.h"
#include "expected_catalogue.h"
#include "host_image.h"
#include "plugin_api.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using namespace tamarind_test;
using plugin_test::callbackLog;
using plugin_test::HostImage;
using plugin_test::RecordingCallback;

class LoadedPlugin {
  public:
#ifdef _WIN32
    LoadedPlugin() : module_(LoadLibraryA(TAMARIND_PATH)) {}
    ~LoadedPlugin() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    template <typename Pointer>
    Pointer Find(const char* name) const {
        return reinterpret_cast<Pointer>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
#else
    LoadedPlugin() : module_(dlopen(TAMARIND_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedPlugin() {
        if (module_ != nullptr) dlclose(module_);
    }
    template <typename Pointer>
    Pointer Find(const char* name) const {
        return reinterpret_cast<Pointer>(dlsym(module_, name));
    }
#endif
    bool Loaded() const {
        return module_ != nullptr;
    }

  private:
#ifdef _WIN32
    HMODULE module_;
#else
    void* module_;
#endif
};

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

    LoadedPlugin plugin_;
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

// ---- STACK CHECKS (i686) ----
// To come with tests/support/checked_call.h: every export called through CallStdcall on a
// stack misaligned by 0, 4, 8 and 12 bytes, each call's stackDelta 0 (the callee removes its
// arguments) and its result as above. Until then the calls above go through plain typed
// pointers.

}  // namespace
