// pixhost gallery writes the samples, one PNG per row-blend, merge and brush export, each
// exactly that export's result on the samples (row-blend table kernels at opacity 256, the
// one-weight kernel at weight 128; merges under the mask at opacity 256; paint with the mask as
// coverage at strength 256), one PNG per filter of every built plug-in at its defaults, and an
// index.html that shows them all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "direct_kernels.h"
#include "direct_plugin.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

class Gallery : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder;
        run_ = new RunResult(RunPixhost({"gallery", "-o", (*folder_ / "new/gallery").string()}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    static std::filesystem::path Gallery_() { return *folder_ / "new/gallery"; }
    static Picture Read(const std::string& name) {
        return ReadRgbaPng(Gallery_() / (name + ".png"));
    }

    // "filter_tamarind_02" and "tamarind 2 指定色を透明化".
    static std::string FilterFile(const std::string& plugin, size_t index) {
        return "filter_" + plugin + "_" + (index < 10 ? "0" : "") + std::to_string(index);
    }

    static ScratchFolder* folder_;
    static RunResult* run_;
};

ScratchFolder* Gallery::folder_ = nullptr;
RunResult* Gallery::run_ = nullptr;

TEST_F(Gallery, WritesTheSamplesOneImagePerExportAndFilterAndTheIndex) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    std::vector<std::string> expected{"backdrop.png", "filter_sample.png", "index.html",
                                      "layer.png", "mask.png"};
    for (const RowBlendExport& kernel : RowBlendExports()) expected.push_back(kernel.name + ".png");
    for (const MergeExport& kernel : MergeExports()) expected.push_back(kernel.name + ".png");
    for (const BrushExport& kernel : BrushExports()) expected.push_back(kernel.name + ".png");
    for (const std::string& plugin : BuiltPlugins()) {
        const size_t count = DirectPlugin(plugin).Filters().size();
        for (size_t i = 0; i < count; ++i) expected.push_back(FilterFile(plugin, i) + ".png");
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(Gallery_())) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

TEST_F(Gallery, EachKernelImageIsItsExportsResultOnTheSamples) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const Picture backdrop = Read("backdrop");
    const Picture layer = Read("layer");
    const std::vector<uint8_t> mask = BlueBytes(Read("mask"));
    ASSERT_GE(backdrop.width, 200);
    ASSERT_EQ(backdrop.width, layer.width);
    ASSERT_EQ(backdrop.height, layer.height);
    ASSERT_EQ(mask.size(), backdrop.pixels.size());
    // The mask has uncovered, partly covered and fully covered pixels.
    EXPECT_EQ(*std::min_element(mask.begin(), mask.end()), 0);
    EXPECT_EQ(*std::max_element(mask.begin(), mask.end()), 255);
    for (const RowBlendExport& kernel : RowBlendExports()) {
        EXPECT_EQ(Read(kernel.name),
                  BlendDirectly(kernel, backdrop, layer, kernel.withWeight ? 128 : 256))
            << kernel.name;
    }
    for (const MergeExport& kernel : MergeExports()) {
        EXPECT_EQ(Read(kernel.name), MergeDirectly(kernel.kernel, backdrop, layer, mask, 256))
            << kernel.name;
    }
    const std::vector<int32_t> coverage = CoverageOfGrey(mask);
    for (const BrushExport& kernel : BrushExports()) {
        EXPECT_EQ(Read(kernel.name), PaintDirectly(kernel.kernel, layer, backdrop, coverage, 256))
            << kernel.name;
    }
}

// As in the run tests, a filter that draws from the generator is held to its size only.
TEST_F(Gallery, EachFilterImageIsThePluginsResultAtItsDefaults) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const Picture sample = Read("filter_sample");
    for (const std::string& name : BuiltPlugins()) {
        const DirectPlugin plugin(name);
        const std::vector<DirectFilter> filters = plugin.Filters();
        for (size_t i = 0; i < filters.size(); ++i) {
            const Picture shown = Read(FilterFile(name, i));
            const Picture expected = plugin.Run(filters[i].name, filters[i].Defaults(), sample);
            if (expected == plugin.Run(filters[i].name, filters[i].Defaults(), sample)) {
                EXPECT_EQ(shown, expected) << FilterFile(name, i);
            } else {
                EXPECT_EQ(shown.width, sample.width);
                EXPECT_EQ(shown.height, sample.height);
            }
        }
    }
}

TEST_F(Gallery, TheIndexShowsEveryImageWithItsCaption) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    std::ifstream file(Gallery_() / "index.html");
    std::stringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    std::vector<std::pair<std::string, std::string>> tiles{{"backdrop", "backdrop"},
                                                           {"layer", "layer"},
                                                           {"mask", "mask"},
                                                           {"filter_sample", "filter_sample"}};
    for (const RowBlendExport& kernel : RowBlendExports())
        tiles.emplace_back(kernel.name, kernel.name);
    for (const MergeExport& kernel : MergeExports()) tiles.emplace_back(kernel.name, kernel.name);
    for (const BrushExport& kernel : BrushExports()) tiles.emplace_back(kernel.name, kernel.name);
    for (const std::string& plugin : BuiltPlugins()) {
        const std::vector<DirectFilter> filters = DirectPlugin(plugin).Filters();
        for (size_t i = 0; i < filters.size(); ++i) {
            tiles.emplace_back(FilterFile(plugin, i), plugin + " " + std::to_string(i) + " " +
                                                          EnglishNameOf(plugin, i) + " " +
                                                          Utf8Of(filters[i].name));
        }
    }
    for (const auto& [file, caption] : tiles) {
        EXPECT_NE(html.find("<img src=\"" + file + ".png\""), std::string::npos) << file;
        EXPECT_NE(html.find("<figcaption>" + caption + "</figcaption>"), std::string::npos)
            << caption;
    }
    for (const char* title :
         {"Merge kernels", "Brush paint kernels", "Filters at their defaults"}) {
        EXPECT_NE(html.find("<h2>" + std::string(title)), std::string::npos) << title;
    }
}

}  // namespace
}  // namespace pixhost_test
