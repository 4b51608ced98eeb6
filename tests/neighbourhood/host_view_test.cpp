// Rozadiv as a host sees it, loaded beside tamarind in one process: the five exports looked up
// by their undecorated names and called through pointers of their declared types, each plug-in
// with its own progress callback. The two link the same framework, and a run of one must never
// reach the other's callback, not even when one runs inside the other's callback. On i686 every
// call goes through the stack-checking thunk, on stacks misaligned by 0, 4, 8 and 12 bytes: the
// callee must remove its arguments, and the plug-in calls the host's callback the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "checked_call.h"
#include "host_image.h"
#include "loaded_plugin.h"
#include "plugin_api.h"

namespace {

using plugin_test::HostImage;
using plugin_test::LoadedPlugin;

// The stack misalignment of the test that runs; 0 where there is no thunk.
int misalignment = 0;

template <typename T>
uint32_t Word(T* address) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}
inline uint32_t Word(int32_t value) {
    return static_cast<uint32_t>(value);
}
inline uint32_t Word(ProgressCallback callback) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(callback));
}

// Calls an export as a host does; on i686 through the thunk, checking the stack afterwards.
template <typename Pointer, typename... Args>
int32_t HostCall(Pointer exported, Args... args) {
#if defined(QUILLON_HAS_CHECKED_CALL)
    const uint32_t words[] = {Word(args)...};
    const CheckedCallResult result = CallStdcall(reinterpret_cast<const void*>(exported), words,
                                                 int(sizeof...(Args)), misalignment);
    EXPECT_EQ(result.stackDelta, 0) << "misaligned by " << misalignment;
    return static_cast<int32_t>(result.eax);
#else
    return exported(args...);
#endif
}

// A plug-in's five exports as the host holds them.
struct Exports {
    explicit Exports(const LoadedPlugin& plugin)
        : enumFilter(plugin.Find<PluginEnumFilter>("EnumFilter")),
          enumParams(plugin.Find<PluginEnumParams>("EnumParams")),
          paramToString(plugin.Find<PluginParamToString>("ParamToString")),
          execute(plugin.Find<PluginExecute>("Execute")),
          processFilter(plugin.Find<PluginProcessFilter>("ProcessFilter")) {}
    bool Complete() const {
        return enumFilter && enumParams && paramToString && execute && processFilter;
    }
    std::string FilterName(int32_t index) const {
        char name[PLUGIN_NAME_BYTES] = {};
        HostCall(enumFilter, name, index);
        return name;
    }

    PluginEnumFilter enumFilter;
    PluginEnumParams enumParams;
    PluginParamToString paramToString;
    PluginExecute execute;
    PluginProcessFilter processFilter;
};

// What one host callback saw; its first call may run something else first.
struct CallbackLog {
    std::vector<int32_t> percents;
    std::function<void()> atFirstCall;
};
CallbackLog rozadivLog, tamarindLog;

int32_t Record(CallbackLog& log, int32_t zero, int32_t percent) {
    log.percents.push_back(zero == 0 ? percent : -1000);
    if (log.percents.size() == 1 && log.atFirstCall) log.atFirstCall();
    return 0;
}
int32_t PLUGIN_STDCALL RozadivCallback(int32_t zero, int32_t percent) {
    return Record(rozadivLog, zero, percent);
}
int32_t PLUGIN_STDCALL TamarindCallback(int32_t zero, int32_t percent) {
    return Record(tamarindLog, zero, percent);
}

#if defined(QUILLON_HAS_CHECKED_CALL)
const std::vector<int> kMisalignments = {0, 4, 8, 12};
#else
const std::vector<int> kMisalignments = {0};
#endif

class TwoPlugins : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        misalignment = GetParam();
        ASSERT_TRUE(rozadivPlugin_.Loaded()) << ROZADIV_PATH;
        ASSERT_TRUE(tamarindPlugin_.Loaded()) << TAMARIND_PATH;
        ASSERT_TRUE(rozadiv_.Complete());
        ASSERT_TRUE(tamarind_.Complete());
        rozadivLog = {};
        tamarindLog = {};
    }

    // Blur of size 3 over 4 x 5 pixels: rows at 0, 20, 40, 60, 80.
    void RunRozadivBlur(HostImage& image, bool withCallback) {
        const int32_t values[] = {3};
        const std::string blur = rozadiv_.FilterName(2);
        if (withCallback) {
            EXPECT_EQ(
                rozadiv_.processFilter(blur.c_str(), image.Record(), 1, values, RozadivCallback),
                0);
        } else {
            EXPECT_EQ(rozadiv_.execute(blur.c_str(), image.Record(), 1, values), 0);
        }
    }
    // Colour to transparent of white over 3 x 4 pixels: rows at 0, 25, 50, 75.
    void RunTamarindKey(HostImage& image, bool withCallback) {
        const int32_t values[] = {255, 255, 255, 0};
        const std::string key = tamarind_.FilterName(2);
        if (withCallback) {
            EXPECT_EQ(
                tamarind_.processFilter(key.c_str(), image.Record(), 4, values, TamarindCallback),
                0);
        } else {
            EXPECT_EQ(tamarind_.execute(key.c_str(), image.Record(), 4, values), 0);
        }
    }

    const std::vector<int32_t> kBlurRows{0, 20, 40, 60, 80};
    const std::vector<int32_t> kKeyRows{0, 25, 50, 75};

    LoadedPlugin rozadivPlugin_{ROZADIV_PATH};
    LoadedPlugin tamarindPlugin_{TAMARIND_PATH};
    Exports rozadiv_{rozadivPlugin_};
    Exports tamarind_{tamarindPlugin_};
};

TEST_P(TwoPlugins, EachListsItsOwnCatalogue) {
    char name[PLUGIN_NAME_BYTES];
    int32_t filters = 0;
    std::vector<int32_t> defaults;
    while (HostCall(rozadiv_.enumFilter, name, filters) == 0) {
        char paramName[PLUGIN_NAME_BYTES];
        int32_t minimum = -1, maximum = -1, defaultValue = -1;
        for (int32_t i = 0; HostCall(rozadiv_.enumParams, name, paramName, &minimum, &maximum,
                                     &defaultValue, i) == 0;
             ++i) {
            defaults.push_back(defaultValue);
        }
        ++filters;
    }
    EXPECT_EQ(filters, 5);
    EXPECT_EQ(defaults, (std::vector<int32_t>{4, 7, 20, 8}));
    int32_t tamarindFilters = 0;
    while (HostCall(tamarind_.enumFilter, name, tamarindFilters) == 0) ++tamarindFilters;
    EXPECT_EQ(tamarindFilters, 12);

    char text[32];
    EXPECT_EQ(HostCall(rozadiv_.paramToString, rozadiv_.FilterName(2).c_str(), 0, text, 7), 0);
    EXPECT_STREQ(text, " 7");
    EXPECT_EQ(HostCall(tamarind_.paramToString, tamarind_.FilterName(2).c_str(), 0, text, 7), 0);
    EXPECT_STREQ(text, "  7");
}

TEST_P(TwoPlugins, EachRunReportsToItsOwnCallbackOnly) {
    HostImage blurred(4, 5, 0xFF000000);
    blurred.At(1, 2) = 0xFFFFFFFF;
    RunRozadivBlur(blurred, true);
    EXPECT_EQ(rozadivLog.percents, kBlurRows);
    EXPECT_TRUE(tamarindLog.percents.empty());
    EXPECT_EQ(blurred.At(1, 2), 0xFF808080u);
    EXPECT_EQ(blurred.Record()->modified, 1);
    EXPECT_TRUE(blurred.HostObjectsIntact());

    HostImage keyed(3, 4, 0xFFFFFFFF);
    RunTamarindKey(keyed, true);
    EXPECT_EQ(tamarindLog.percents, kKeyRows);
    EXPECT_EQ(rozadivLog.percents, kBlurRows);
    EXPECT_EQ(keyed.At(2, 3), 0x00FFFFFFu);

    // Execute right after: no callback of either is reached.
    HostImage again(4, 5, 0xFF000000);
    RunRozadivBlur(again, false);
    EXPECT_EQ(rozadivLog.percents, kBlurRows);
    EXPECT_EQ(tamarindLog.percents, kKeyRows);
}

TEST_P(TwoPlugins, ARunInsideTheOthersCallbackStaysApart) {
    // tamarind's callback runs Rozadiv: Rozadiv's Execute has no callback of its own and must
    // not find tamarind's.
    HostImage inner(4, 5, 0xFF000000);
    tamarindLog.atFirstCall = [&] { RunRozadivBlur(inner, false); };
    HostImage keyed(3, 4, 0xFFFFFFFF);
    RunTamarindKey(keyed, true);
    EXPECT_EQ(tamarindLog.percents, kKeyRows);
    EXPECT_TRUE(rozadivLog.percents.empty());
    EXPECT_EQ(inner.Record()->modified, 1);

    // Rozadiv's callback runs tamarind with tamarind's callback: when that run ends and tamarind
    // forgets its callback, Rozadiv's own stays and gets the rest of its rows.
    tamarindLog = {};
    HostImage innerKeyed(3, 4, 0xFFFFFFFF);
    rozadivLog.atFirstCall = [&] { RunTamarindKey(innerKeyed, true); };
    HostImage blurred(4, 5, 0xFF000000);
    RunRozadivBlur(blurred, true);
    EXPECT_EQ(rozadivLog.percents, kBlurRows);
    EXPECT_EQ(tamarindLog.percents, kKeyRows);
    EXPECT_EQ(innerKeyed.At(0, 0), 0x00FFFFFFu);
}

// Every filter with its default values, its vector paths included (rows of 20 pixels), gives
// the same pixels whatever the alignment of the host's stack.
TEST_P(TwoPlugins, EveryFilterRunsAlikeOnEveryStack) {
    static std::vector<std::vector<uint32_t>> firstRun;
    const std::vector<std::vector<int32_t>> defaults = {{4}, {}, {7}, {}, {20, 8}};
    for (int32_t filter = 0; filter < 5; ++filter) {
        HostImage image(20, 6);
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                image.At(x, y) = uint32_t(x * 12) | uint32_t(y * 40) << 8 |
                                 uint32_t((x * y) % 256) << 16 | uint32_t(x % 3 ? 255 : 0) << 24;
            }
        }
        const std::vector<int32_t>& values = defaults[filter];
        EXPECT_EQ(
            HostCall(rozadiv_.processFilter, rozadiv_.FilterName(filter).c_str(), image.Record(),
                     int32_t(values.size()), values.data(), ProgressCallback(RozadivCallback)),
            0);
        EXPECT_NE(image.Record()->dirtyRight, -1) << filter;
        if (firstRun.size() <= std::size_t(filter)) {
            firstRun.push_back(image.Pixels());
        } else {
            EXPECT_EQ(image.Pixels(), firstRun[filter]) << filter;
        }
    }
    EXPECT_TRUE(tamarindLog.percents.empty());
}

INSTANTIATE_TEST_SUITE_P(Misalign, TwoPlugins, ::testing::ValuesIn(kMisalignments));

}  // namespace
