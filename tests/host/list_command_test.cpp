// pixhost list: every filter each plug-in lists through its exports, in UTF-8, with each
// parameter's range, default and the default's display text; a plug-in whose library is not
// there is named as not found while the others are still listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "direct_plugin.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

// The listing the plug-in's own exports give, in pixhost's layout.
std::string ExpectedListing(const std::string& name) {
    const DirectPlugin plugin(name);
    const std::vector<DirectFilter> filters = plugin.Filters();
    std::string text = name + ": " + std::to_string(filters.size()) + " filters\n";
    for (size_t i = 0; i < filters.size(); ++i) {
        text += "  " + std::to_string(i) + " " + Utf8Of(filters[i].name) +
                (filters[i].params.empty() ? " (no parameters)\n" : "\n");
        for (const DirectParam& param : filters[i].params) {
            text += "      " + Utf8Of(param.name) + ": min " + std::to_string(param.minimum) +
                    ", max " + std::to_string(param.maximum) + ", default " +
                    std::to_string(param.defaultValue) + ", shown \"" + Utf8Of(param.defaultText) +
                    "\"\n";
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
    EXPECT_NE(
        run.out.find("  2 指定色を透明化\n      赤: min 0, max 255, default 255, shown \"255\"\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("      ディザ有効: min 0, max 1, default 1, shown \"on\"\n"),
              std::string::npos);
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

TEST_F(TreeWithoutRozadiv, TheMissingPluginNamedAloneIsAnError) {
    const RunResult run = RunPixhost({"list", "Rozadiv"}, Pixhost());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pixhost: plug-in Rozadiv not found (", 0), 0u) << run.err;
}

}  // namespace
}  // namespace pixhost_test
