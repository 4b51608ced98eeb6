// Both plug-ins loaded into one process, as a host loads them, each running its filters on its
// own thread while the other runs: every result is the one the plug-in gives when it runs
// alone. The two share only the host's heap; each keeps its own framework state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "host_image.h"
#include "loaded_plugin.h"
#include "names.h"
#include "plugin_api.h"

namespace {

using plugin_test::HostImage;
using plugin_test::LoadedPlugin;

constexpr int32_t kWidth = 37, kHeight = 29;

// Every filter of a plug-in with its default values, run by ProcessFilter one after another.
class PluginRuns {
  public:
    explicit PluginRuns(const char* path) : plugin_(path) {
        enumFilter_ = plugin_.Find<PluginEnumFilter>("EnumFilter");
        enumParams_ = plugin_.Find<PluginEnumParams>("EnumParams");
        processFilter_ = plugin_.Find<PluginProcessFilter>("ProcessFilter");
    }

    bool Loaded() const {
        return enumFilter_ != nullptr && enumParams_ != nullptr && processFilter_ != nullptr;
    }

    // The pixels after each filter, in catalogue order, each filter on a fresh noise image.
    // Filters that draw from the plug-in's generator are run but not kept: their draws depend on
    // how many runs came before.
    std::vector<std::vector<uint32_t>> RunAll(ProgressCallback callback,
                                              const std::vector<std::string>& drawing) const {
        std::vector<std::vector<uint32_t>> results;
        char name[PLUGIN_NAME_BYTES];
        for (int32_t index = 0; enumFilter_(name, index) == 0; ++index) {
            const std::vector<int32_t> values = Defaults(name);
            HostImage image(kWidth, kHeight);
            uint32_t state = 977u * uint32_t(index + 1);
            for (int32_t y = 0; y < kHeight; ++y) {
                for (int32_t x = 0; x < kWidth; ++x) image.At(x, y) = state = state * 69069u + 1;
            }
            processFilter_(name, image.Record(), int32_t(values.size()), values.data(), callback);
            if (!image.HostObjectsIntact()) ADD_FAILURE() << "filter " << index;
            const bool draws = std::find(drawing.begin(), drawing.end(), name) != drawing.end();
            results.push_back(draws ? std::vector<uint32_t>{} : image.Pixels());
        }
        return results;
    }

  private:
    std::vector<int32_t> Defaults(const char* filter) const {
        std::vector<int32_t> values;
        char param[PLUGIN_NAME_BYTES];
        int32_t minimum = 0, maximum = 0, value = 0;
        while (enumParams_(filter, param, &minimum, &maximum, &value, int32_t(values.size())) ==
               0) {
            values.push_back(value);
        }
        return values;
    }

    LoadedPlugin plugin_;
    PluginEnumFilter enumFilter_ = nullptr;
    PluginEnumParams enumParams_ = nullptr;
    PluginProcessFilter processFilter_ = nullptr;
};

int32_t PLUGIN_STDCALL KeepGoing(int32_t, int32_t) {
    return 0;
}

const std::vector<std::string> kEffectsThatDraw = {tamarind::names::kInterferenceWave,
                                                   tamarind::names::kWobble};

TEST(PluginsOnThreads, EachPluginOnItsOwnThreadGivesWhatItGivesAlone) {
    const PluginRuns effects(TAMARIND_PATH);
    const PluginRuns neighbourhood(ROZADIV_PATH);
    ASSERT_TRUE(effects.Loaded());
    ASSERT_TRUE(neighbourhood.Loaded());
    const auto effectsAlone = effects.RunAll(KeepGoing, kEffectsThatDraw);
    const auto neighbourhoodAlone = neighbourhood.RunAll(KeepGoing, {});

    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<uint32_t>> effectsTogether, neighbourhoodTogether;
        std::thread first([&] { effectsTogether = effects.RunAll(KeepGoing, kEffectsThatDraw); });
        std::thread second([&] { neighbourhoodTogether = neighbourhood.RunAll(KeepGoing, {}); });
        first.join();
        second.join();
        EXPECT_EQ(effectsTogether, effectsAlone) << "round " << round;
        EXPECT_EQ(neighbourhoodTogether, neighbourhoodAlone) << "round " << round;
    }
}

}  // namespace
