// pixhost gallery writes the two sample layers, one PNG per row-blend export, each exactly that
// export's result on the samples (table kernels at opacity 256, the one-weight kernel at weight
// 128), and an index.html that shows them all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

    static ScratchFolder* folder_;
    static RunResult* run_;
};

ScratchFolder* Gallery::folder_ = nullptr;
RunResult* Gallery::run_ = nullptr;

TEST_F(Gallery, WritesTheSamplesOneImagePerRowBlendExportAndTheIndex) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    std::vector<std::string> expected{"backdrop.png", "index.html", "layer.png"};
    for (const RowBlendExport& kernel : RowBlendExports()) expected.push_back(kernel.name + ".png");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(Gallery_())) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

TEST_F(Gallery, EachImageIsItsExportsResultOnTheSamples) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    const Picture backdrop = ReadRgbaPng(Gallery_() / "backdrop.png");
    const Picture layer = ReadRgbaPng(Gallery_() / "layer.png");
    ASSERT_GE(backdrop.width, 200);
    ASSERT_EQ(backdrop.width, layer.width);
    ASSERT_EQ(backdrop.height, layer.height);
    for (const RowBlendExport& kernel : RowBlendExports()) {
        EXPECT_EQ(ReadRgbaPng(Gallery_() / (kernel.name + ".png")),
                  BlendDirectly(kernel, backdrop, layer, kernel.withWeight ? 128 : 256))
            << kernel.name;
    }
}

TEST_F(Gallery, TheIndexShowsEveryImageWithItsName) {
    ASSERT_EQ(run_->exitCode, 0) << run_->err;
    std::ifstream file(Gallery_() / "index.html");
    std::stringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    std::vector<std::string> names{"backdrop", "layer"};
    for (const RowBlendExport& kernel : RowBlendExports()) names.push_back(kernel.name);
    for (const std::string& name : names) {
        EXPECT_NE(html.find("<img src=\"" + name + ".png\""), std::string::npos) << name;
        EXPECT_NE(html.find("<figcaption>" + name + "</figcaption>"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace pixhost_test
