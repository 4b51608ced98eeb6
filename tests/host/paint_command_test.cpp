// pixhost paint: the result is exactly what the brush export gives when called on every row
// with the mask PNG's grey scaled so that white is 256, at the strength (256 by default).
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "direct_kernels.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

struct PaintCase {
    const char* name;
    std::string mode;
    std::vector<std::string> options;
    std::string expectedExport;
    int strength;
};

class PaintCommand : public testing::TestWithParam<PaintCase> {};

TEST_P(PaintCommand, MatchesTheExportCalledOnEveryRow) {
    const PaintCase& test = GetParam();
    const ScratchFolder folder;
    // 37 pixels a row: pair steps and the odd row's tail step both take part.
    const Picture layer = RandomPicture(37, 5, 41);
    const Picture paint = RandomPicture(37, 5, 42);
    const std::vector<uint8_t> grey = BlueBytes(RandomPicture(37, 5, 43));
    WriteRgbaPng(folder / "layer.png", layer);
    WriteRgbaPng(folder / "paint.png", paint);
    WritePngFile(folder / "mask.png", 37, 5, PNG_FORMAT_GRAY, grey.data());

    const RunResult run = RunInFolder(folder, "paint", test.mode,
                                      {"layer.png", "paint.png", "mask.png"}, test.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"),
              PaintDirectly(BrushExportNamed(test.expectedExport), layer, paint,
                            CoverageOfGrey(grey), test.strength));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PaintCommand,
    testing::Values(
        PaintCase{"NormalAtDefaultStrength", "Normal", {}, "NormalBrushPaintSSE2", 256},
        PaintCase{"MultiIsMultiply", "Multi", {}, "MultiplyBrushPaintSSE2", 256},
        PaintCase{
            "OverlayAtStrength100", "Overlay", {"--strength", "100"}, "OverlayBrushPaintSSE2", 100},
        PaintCase{"LowercaseHueAtStrength1", "hue", {"--strength=1"}, "HueBrushPaintSSE2", 1},
        PaintCase{"SoftlightAtStrength0",
                  "Softlight",
                  {"--strength", "0"},
                  "SoftlightBrushPaintSSE2",
                  0}),
    [](const testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

TEST(PaintCommandMask, WhiteIsFullCoverageSoOpaquePaintReplacesATransparentLayer) {
    const ScratchFolder folder;
    Picture layer = RandomPicture(6, 2, 51);
    for (uint32_t& pixel : layer.pixels) pixel &= 0x00FFFFFFu;
    const Picture paint = RandomPicture(6, 2, 52);
    const std::vector<uint8_t> white(12, 255);
    WriteRgbaPng(folder / "layer.png", layer);
    WriteRgbaPng(folder / "paint.png", paint);
    WritePngFile(folder / "mask.png", 6, 2, PNG_FORMAT_GRAY, white.data());
    const RunResult run =
        RunInFolder(folder, "paint", "Normal", {"layer.png", "paint.png", "mask.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture expected = paint;
    for (uint32_t& pixel : expected.pixels) pixel |= 0xFF000000u;
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"), expected);
}

}  // namespace
}  // namespace pixhost_test
