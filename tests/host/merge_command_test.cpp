// pixhost merge: the result is exactly what the Merge export gives when called on every row
// with the mask PNG's grey bytes and the opacity, whatever the upper layer's alpha.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "direct_kernels.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

// Random grey bytes, a third of them 0 (mask pixels the upper layer does not touch).
std::vector<uint8_t> RandomGrey(size_t count, uint32_t seed) {
    std::vector<uint8_t> grey;
    const Picture noise = RandomPicture(int(count), 1, seed);
    for (const uint32_t pixel : noise.pixels) {
        grey.push_back(pixel % 3 == 0 ? 0 : uint8_t(pixel >> 8));
    }
    return grey;
}

struct MergeCase {
    const char* name;
    std::string mode;
    std::vector<std::string> options;
    std::string expectedExport;
    int opacity;
};

class MergeCommand : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeCommand, MatchesTheExportCalledOnEveryRow) {
    const MergeCase& test = GetParam();
    const ScratchFolder folder;
    const Picture lower = RandomPicture(37, 5, 11);
    const Picture upper = RandomPicture(37, 5, 12);
    const std::vector<uint8_t> mask = RandomGrey(37 * 5, 13);
    WriteRgbaPng(folder / "lower.png", lower);
    WriteRgbaPng(folder / "upper.png", upper);
    WritePngFile(folder / "mask.png", 37, 5, PNG_FORMAT_GRAY, mask.data());

    const RunResult run = RunInFolder(folder, "merge", test.mode,
                                      {"lower.png", "upper.png", "mask.png"}, test.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"), MergeDirectly(MergeExportNamed(test.expectedExport),
                                                             lower, upper, mask, test.opacity));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MergeCommand,
    testing::Values(
        MergeCase{"NormalAtFullOpacity", "Normal", {}, "MergeNormal", 256},
        MergeCase{"MultiplyIsMulti", "Multiply", {}, "MergeMulti", 256},
        MergeCase{"LowercaseHue", "hue", {"--opacity", "100"}, "MergeHue", 100},
        MergeCase{"SoftlightAtOpacity1", "Softlight", {"--opacity=1"}, "MergeSoftlight", 1},
        MergeCase{"ColorDodgeAtOpacity0", "ColorDodge", {"--opacity", "0"}, "MergeColorDodge", 0}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MergeCommandMask, TheGreyOfAColourMaskIsItsLuma) {
    const ScratchFolder folder;
    // R, G, B of four mask pixels and the grey each must give: (299 R + 587 G + 114 B + 500)
    // / 1000.
    const std::vector<uint8_t> rgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 200, 30};
    const std::vector<uint8_t> grey{76, 150, 29, 124};
    const Picture lower = RandomPicture(4, 1, 21), upper = RandomPicture(4, 1, 22);
    WriteRgbaPng(folder / "lower.png", lower);
    WriteRgbaPng(folder / "upper.png", upper);
    WritePngFile(folder / "mask.png", 4, 1, PNG_FORMAT_RGB, rgb.data());
    const RunResult run =
        RunInFolder(folder, "merge", "Normal", {"lower.png", "upper.png", "mask.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"),
              MergeDirectly(MergeExportNamed("MergeNormal"), lower, upper, grey, 256));
}

TEST(MergeCommandMask, AMaskOfZeroKeepsTheLowerLayerExactly) {
    const ScratchFolder folder;
    const Picture lower = RandomPicture(9, 3, 31);
    const std::vector<uint8_t> zero(27, 0);
    WriteRgbaPng(folder / "lower.png", lower);
    WriteRgbaPng(folder / "upper.png", RandomPicture(9, 3, 32));
    WritePngFile(folder / "mask.png", 9, 3, PNG_FORMAT_GRAY, zero.data());
    const RunResult run =
        RunInFolder(folder, "merge", "Screen", {"lower.png", "upper.png", "mask.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"), lower);
}

}  // namespace
}  // namespace pixhost_test
