// pixhost blend: the result is exactly what the chosen export gives when called on each row
// with the table a host builds, and every PNG colour type arrives as RGBA.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "host_test_support.h"

namespace pixhost_test {
namespace {

struct BlendCase {
    const char* name;
    std::vector<std::string> options;  // what follows MODE DEST SRC
    std::string mode;
    std::string expectedExport;
    int opacity;  // what the export is called with
};

class BlendCommand : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendCommand, MatchesTheExportCalledOnEveryRow) {
    const BlendCase& test = GetParam();
    const ScratchFolder folder;
    // 37 pixels a row: the vector paths and their tails both take part.
    const Picture destination = RandomPicture(37, 5, 1);
    const Picture source = RandomPicture(37, 5, 2);
    WriteRgbaPng(folder / "dest.png", destination);
    WriteRgbaPng(folder / "src.png", source);

    const RunResult run =
        RunInFolder(folder, "blend", test.mode, {"dest.png", "src.png"}, test.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Picture expected =
        BlendDirectly(RowBlendExportNamed(test.expectedExport), destination, source, test.opacity);
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"), expected);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"dest.png", "out.png", "src.png"}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendCommand,
    testing::Values(
        // Without --family the MMX export where there is one, at full opacity.
        BlendCase{"DefaultNormal", {}, "Normal", "MMX_NormalBlend", 256},
        BlendCase{"DefaultMulti", {}, "Multi", "MMX_MultiBlend", 256},
        BlendCase{"MultiplyAtOpacity100", {"--opacity", "100"}, "Multiply", "MMX_MultiBlend", 100},
        BlendCase{"LowercaseMultiply", {}, "multiply", "MMX_MultiBlend", 256},
        BlendCase{"DefaultOverlayIsMmx", {}, "Overlay", "MMX_OverlayBlend", 256},
        BlendCase{"DivideAtOpacity77", {"--opacity=77"}, "Divide", "MMX_DivideBlend", 77},
        BlendCase{"DefaultHue", {}, "Hue", "MMX_HueBlend", 256},
        // Plain where the MMX family lacks the mode, or when asked for.
        BlendCase{"SoftlightIsPlain", {}, "Softlight", "SoftlightBlend", 256},
        BlendCase{"ColorBurnAtOpacity1", {"--opacity", "1"}, "ColorBurn", "ColorBurnBlend", 1},
        BlendCase{"PlainOverlay",
                  {"--family", "plain", "--opacity", "180"},
                  "Overlay",
                  "OverlayBlend",
                  180},
        BlendCase{"MmxLighten", {"--family", "mmx"}, "Lighten", "MMX_LightenBlend", 256},
        // The one-weight kernel takes the opacity itself.
        BlendCase{"NormalArgbTakesTheOpacity",
                  {"--opacity", "200"},
                  "Normal_ARGB",
                  "MMX_NormalBlend_ARGB",
                  200},
        BlendCase{"ScreenAtOpacity0", {"--opacity", "0"}, "Screen", "MMX_ScreenBlend", 0},
        // The SSE family when asked for, or for Overlay2, which only it has.
        BlendCase{"Overlay2IsSse", {}, "Overlay2", "SSE_Overlay2Blend", 256},
        BlendCase{"SseMultiAtOpacity90",
                  {"--family", "sse", "--opacity", "90"},
                  "Multi",
                  "SSE_MultiplyBlend",
                  90},
        BlendCase{"SseSoftlight", {"--family=sse"}, "Softlight", "SSE_SoftlightBlend", 256},
        BlendCase{
            "SseHueAtOpacity1", {"--family", "sse", "--opacity", "1"}, "Hue", "SSE_HueBlend", 1}),
    [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

TEST(BlendCommandOpacity, FullOpacityPutsAnOpaqueSourceInPlaceExactly) {
    const ScratchFolder folder;
    Picture source = RandomPicture(9, 4, 3);
    for (uint32_t& pixel : source.pixels) pixel |= 0xFF000000u;
    WriteRgbaPng(folder / "dest.png", RandomPicture(9, 4, 4));
    WriteRgbaPng(folder / "src.png", source);
    const RunResult run = RunInFolder(folder, "blend", "Normal", {"dest.png", "src.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadRgbaPng(folder / "out.png"), source);
}

// A destination in each colour type, kept as it is (one-weight Normal at weight 0), must come
// out as the same colours in RGBA.
struct ColourTypeCase {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> samples;  // 3 pixels in the format's layout
    std::vector<uint8_t> colourMap;
    std::vector<uint32_t> expected;
};

class InputColourType : public testing::TestWithParam<ColourTypeCase> {};

TEST_P(InputColourType, ArrivesAsRgba) {
    const ColourTypeCase& test = GetParam();
    const ScratchFolder folder;
    WritePngFile(folder / "dest.png", 3, 1, test.format, test.samples.data(),
                 test.colourMap.empty() ? nullptr : test.colourMap.data(),
                 int(test.colourMap.size() / 4));
    WriteRgbaPng(folder / "src.png", RandomPicture(3, 1, 5));
    const RunResult run =
        RunInFolder(folder, "blend", "Normal_ARGB", {"dest.png", "src.png"}, {"--opacity", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadRgbaPng(folder / "out.png").pixels, test.expected);
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, InputColourType,
                         testing::Values(ColourTypeCase{"Grey",
                                                        PNG_FORMAT_GRAY,
                                                        {0, 77, 255},
                                                        {},
                                                        {0xFF000000, 0xFF4D4D4D, 0xFFFFFFFF}},
                                         ColourTypeCase{"GreyAlpha",
                                                        PNG_FORMAT_GA,
                                                        {10, 0, 20, 128, 30, 255},
                                                        {},
                                                        {0x000A0A0A, 0x80141414, 0xFF1E1E1E}},
                                         ColourTypeCase{"Rgb",
                                                        PNG_FORMAT_RGB,
                                                        {1, 2, 3, 200, 100, 50, 255, 0, 128},
                                                        {},
                                                        {0xFF010203, 0xFFC86432, 0xFFFF0080}},
                                         ColourTypeCase{"Palette",
                                                        PNG_FORMAT_RGBA_COLORMAP,
                                                        {1, 0, 1},
                                                        {9, 8, 7, 255, 250, 20, 30, 40},
                                                        {0x28FA141E, 0xFF090807, 0x28FA141E}}),
                         [](const testing::TestParamInfo<ColourTypeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace pixhost_test
