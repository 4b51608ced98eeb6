// pixhost list: every filter each plug-in lists through its exports, in UTF-8, with each
// parameter's range, default and the default's display text; a plug-in whose library is not
// there is named as not found while the others are still listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "direct_plugin.h"
#include "filter_english_names.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

// The listing the plug-in's own exports give, in pixhost's layout, with the indexes right-aligned
// and the English names padded to the longest.
std::string ExpectedListing(const std::string& name) {
    const DirectPlugin plugin(name);
    const std::vector<DirectFilter> filters = plugin.Filters();
    size_t width = 0;
    for (size_t i = 0; i < filters.size(); ++i)
        width = std::max(width, EnglishNameOf(name, i).size());
    const size_t indexWidth = filters.size() > 10 ? 2 : 1;
    std::string text = name + ": " + std::to_string(filters.size()) + " filters\n";
    for (size_t i = 0; i < filters.size(); ++i) {
        std::string english = EnglishNameOf(name, i);
        english.resize(width, ' ');
        const std::string index = std::to_string(i);
        text += std::string(2 + indexWidth - index.size(), ' ') + index + " " + english + "  " +
                Utf8Of(filters[i].name) + (filters[i].params.empty() ? " (no parameters)\n" : "\n");
        for (size_t p = 0; p < filters[i].params.size(); ++p) {
            const DirectParam& param = filters[i].params[p];
            text += "      " + EnglishNameOf(name, i, p) + " (" + Utf8Of(param.name) + "): min " +
                    std::to_string(param.minimum) + ", max " + std::to_string(param.maximum) +
                    ", default " + std::to_string(param.defaultValue) + ", shown \"" +
                    Utf8Of(param.defaultText) + "\"\n";
        }
    }
    return text;
}

TEST(ListCommand, ListsEveryBuiltPluginAsItsExportsDescribeIt) {
    ASSERT_FALSE(BuiltPlugins().empty());
    for (const std::string& name : BuiltPlugins()) {
        const RunResult run = RunPixhost({"list", name});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ExpectedListing(name));
    }
}

TEST(ListCommand, TheColourKeyFilterShowsItsJapaneseNameAndDefaults) {
    const RunResult run = RunPixhost({"list", "TAMARIND"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("  2 colour-to-transparent  指定色を透明化\n      red (赤): min 0, max "
                           "255, default 255, shown \"255\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("      dither (ディザ有効): min 0, max 1, default 1, shown \"on\"\n"),
              std::string::npos);
}

bool IsKebabCase(const std::string& name) {
    return !name.empty() && name.front() != '-' && name.back() != '-' &&
           name.find("--") == std::string::npos &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
}

// Scripts and the documentation rely on the English names: one for every filter a plug-in
// lists and for each of its parameters, lower-case words joined by hyphens, none used twice
// within a plug-in (a filter's) or within a filter (a parameter's), and none for a filter or
// parameter that is not there.
TEST(EnglishNames, EveryListedFilterAndParameterHasItsOwnWellFormedName) {
    for (const std::string& plugin : BuiltPlugins()) {
        const std::vector<DirectFilter> filters = DirectPlugin(plugin).Filters();
        std::set<std::string> filterNames;
        for (size_t i = 0; i < filters.size(); ++i) {
            const std::string name = EnglishNameOf(plugin, i);
            EXPECT_TRUE(IsKebabCase(name)) << plugin << " " << i << " '" << name << "'";
            EXPECT_TRUE(filterNames.insert(name).second) << plugin << " " << i << " " << name;
            std::set<std::string> paramNames;
            for (size_t p = 0; p < filters[i].params.size(); ++p) {
                const std::string param = EnglishNameOf(plugin, i, p);
                EXPECT_TRUE(IsKebabCase(param)) << name << " " << p << " '" << param << "'";
                EXPECT_TRUE(paramNames.insert(param).second) << name << " " << param;
            }
        }
        for (const pixhost::FilterEnglishName& entry : pixhost::kFilterEnglishNames) {
            if (entry.plugin == plugin) {
                EXPECT_LT(size_t(entry.index), filters.size()) << entry.name;
            }
        }
        for (const pixhost::ParameterEnglishName& entry : pixhost::kParameterEnglishNames) {
            if (entry.plugin != plugin) continue;
            ASSERT_LT(size_t(entry.filterIndex), filters.size()) << entry.name;
            EXPECT_LT(size_t(entry.parameterIndex), filters[entry.filterIndex].params.size())
                << entry.name;
        }
    }
}

// The JSON catalogue holds what the plug-ins' exports say, names in UTF-8, parameters with
// their ranges, defaults and the display texts of all three.
TEST(ListCommand, TheJsonCatalogueIsWhatTheExportsDescribe) {
    const RunResult run = RunPixhost({"list", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json catalogue = nlohmann::json::parse(run.out);
    nlohmann::json expected = nlohmann::json::array();
    for (const std::string& name : BuiltPlugins()) {
        const DirectPlugin plugin(name);
        const std::vector<DirectFilter> filters = plugin.Filters();
        nlohmann::json listed = nlohmann::json::array();
        for (size_t i = 0; i < filters.size(); ++i) {
            nlohmann::json params = nlohmann::json::array();
            for (size_t p = 0; p < filters[i].params.size(); ++p) {
                const DirectParam& param = filters[i].params[p];
                params.push_back({{"englishName", EnglishNameOf(name, i, p)},
                                  {"name", Utf8Of(param.name)},
                                  {"minimum", param.minimum},
                                  {"maximum", param.maximum},
                                  {"default", param.defaultValue},
                                  {"minimumText", Utf8Of(param.minimumText)},
                                  {"maximumText", Utf8Of(param.maximumText)},
                                  {"defaultText", Utf8Of(param.defaultText)}});
            }
            listed.push_back({{"index", i},
                              {"englishName", EnglishNameOf(name, i)},
                              {"name", Utf8Of(filters[i].name)},
                              {"parameters", params}});
        }
        expected.push_back({{"name", name}, {"filters", listed}});
    }
    EXPECT_EQ(catalogue, (nlohmann::json{{"plugins", expected}}));
    // A spot check that does not go through the plug-in: the tone filter's switch.
    EXPECT_EQ(catalogue.at("plugins")[0].at("filters")[9].at("parameters")[0].at("minimumText"),
              "off");
}

TEST(ListCommand, TheJsonCatalogueOfOnePluginHasItAlone) {
    const RunResult run = RunPixhost({"list", "rozadiv", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json plugins = nlohmann::json::parse(run.out).at("plugins");
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0].at("name"), "Rozadiv");
    EXPECT_EQ(plugins[0].at("filters")[4].at("englishName"), "bleed");
}

// pixhost copied into a tree of its own whose lib/ holds quillon and tamarind only: not even
// libKVHeap.so, which tamarind imports KVFree from and finds through its own run path.
class TreeWithoutRozadiv : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "bin");
        std::filesystem::create_directories(folder_ / "lib");
        std::filesystem::copy_file(PIXHOST_PATH, folder_ / "bin/pixhost");
        for (const char* library : {"libquillon.so", "tamarind.so", "libKVHeap.so.1"}) {
            std::filesystem::create_symlink(LibraryFolder() / library, folder_ / "lib" / library);
        }
    }
    std::filesystem::path Pixhost() const { return folder_ / "bin/pixhost"; }
    ScratchFolder folder_;
};

TEST_F(TreeWithoutRozadiv, ListNamesTheMissingPluginAndStillListsTheOther) {
    const RunResult run = RunPixhost({"list"}, Pixhost());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string missing =
        "plug-in Rozadiv not found (" + (folder_ / "lib/Rozadiv.so").string() + ")\n";
    EXPECT_EQ(run.out, ExpectedListing("tamarind") + missing);
}

TEST_F(TreeWithoutRozadiv, TheJsonCatalogueGivesTheMissingPluginItsError) {
    const RunResult run = RunPixhost({"list", "--json"}, Pixhost());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json plugins = nlohmann::json::parse(run.out).at("plugins");
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins[0].at("filters").size(), DirectPlugin("tamarind").Filters().size());
    EXPECT_EQ(plugins[1],
              (nlohmann::json{{"name", "Rozadiv"},
                              {"error", "plug-in Rozadiv not found (" +
                                            (folder_ / "lib/Rozadiv.so").string() + ")"}}));
}

TEST_F(TreeWithoutRozadiv, TheMissingPluginNamedAloneIsAnError) {
    const RunResult run = RunPixhost({"list", "Rozadiv"}, Pixhost());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pixhost: plug-in Rozadiv not found (", 0), 0u) << run.err;
}

}  // namespace
}  // namespace pixhost_test
