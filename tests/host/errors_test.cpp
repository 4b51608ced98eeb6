// Every failure of pixhost is one line on stderr, a non-zero exit status (2 for a command line
// it cannot follow, 1 for an input, library or output that failed), and no output file (nor any
// temporary file) left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace pixhost_test {
namespace {

// Exit statuses: the command line is wrong, or what it names failed.
constexpr int kUsage = 2;
constexpr int kFailed = 1;

// In the arguments, DEST, SRC, SMALL, TEXT, CUT and OUT stand for files in the test's folder:
// two 4x3 PNGs, a 2x2 PNG, a text file, a PNG cut short, and the output.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string messagePart;
    int exitStatus = kUsage;
};

class FailingCommand : public testing::TestWithParam<ErrorCase> {
  protected:
    void SetUp() override {
        WriteRgbaPng(folder_ / "dest.png", RandomPicture(4, 3, 1));
        WriteRgbaPng(folder_ / "src.png", RandomPicture(4, 3, 2));
        WriteRgbaPng(folder_ / "small.png", RandomPicture(2, 2, 3));
        std::ofstream(folder_ / "text.png") << "not an image\n";
        WriteRgbaPng(folder_ / "whole.png", RandomPicture(64, 64, 4));
        std::filesystem::copy_file(folder_ / "whole.png", folder_ / "cut.png");
        std::filesystem::resize_file(folder_ / "cut.png",
                                     std::filesystem::file_size(folder_ / "whole.png") / 2);
        inputs_ = folder_.Entries();
    }

    std::vector<std::string> Expand(const std::vector<std::string>& arguments) const {
        std::vector<std::string> expanded;
        for (const std::string& argument : arguments) {
            if (argument == "DEST")
                expanded.push_back((folder_ / "dest.png").string());
            else if (argument == "SRC")
                expanded.push_back((folder_ / "src.png").string());
            else if (argument == "SMALL")
                expanded.push_back((folder_ / "small.png").string());
            else if (argument == "TEXT")
                expanded.push_back((folder_ / "text.png").string());
            else if (argument == "CUT")
                expanded.push_back((folder_ / "cut.png").string());
            else if (argument == "MISSING")
                expanded.push_back((folder_ / "nothing.png").string());
            else if (argument == "OUT")
                expanded.push_back((folder_ / "out.png").string());
            else if (argument == "DIR")
                expanded.push_back(folder_.path().string());
            else
                expanded.push_back(argument);
        }
        return expanded;
    }

    ScratchFolder folder_;
    std::vector<std::string> inputs_;
};

TEST_P(FailingCommand, PrintsOneLineAndWritesNothing) {
    const RunResult run = RunPixhost(Expand(GetParam().arguments));
    EXPECT_EQ(run.exitCode, GetParam().exitStatus) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("pixhost: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().messagePart), std::string::npos) << run.err;
    EXPECT_EQ(folder_.Entries(), inputs_);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailingCommand,
    testing::Values(
        ErrorCase{"NoCommand", {}, "missing command"},
        ErrorCase{"UnknownCommand", {"mix", "DEST"}, "unknown command 'mix'"},
        ErrorCase{"MissingDest",
                  {"blend", "Normal", "MISSING", "SRC", "-o", "OUT"},
                  "nothing.png: No such file or directory",
                  kFailed},
        ErrorCase{"FolderAsSource",
                  {"blend", "Normal", "DEST", "DIR", "-o", "OUT"},
                  "Is a directory",
                  kFailed},
        ErrorCase{"NotAPng",
                  {"blend", "Normal", "DEST", "TEXT", "-o", "OUT"},
                  "text.png: not a PNG file",
                  kFailed},
        ErrorCase{"TruncatedPng",
                  {"blend", "Normal", "CUT", "SRC", "-o", "OUT"},
                  "cut.png: unreadable PNG",
                  kFailed},
        ErrorCase{"UnknownMode",
                  {"blend", "Sparkle", "DEST", "SRC", "-o", "OUT"},
                  "unknown blend mode 'Sparkle'"},
        ErrorCase{"UnknownFamily",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--family", "gpu"},
                  "unknown family 'gpu'"},
        ErrorCase{"ModeNotInFamily",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--family", "plain"},
                  "family plain has no mode 'Normal'"},
        ErrorCase{"SizesDiffer",
                  {"blend", "Normal", "DEST", "SMALL", "-o", "OUT"},
                  "sizes differ",
                  kFailed},
        ErrorCase{"OpacityTooLarge",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--opacity", "257"},
                  "bad --opacity '257'"},
        ErrorCase{"OpacityNegative",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--opacity=-1"},
                  "bad --opacity '-1'"},
        ErrorCase{"OpacityNotANumber",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--opacity", "12x"},
                  "bad --opacity '12x'"},
        ErrorCase{"OpacityEmpty",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--opacity="},
                  "bad --opacity ''"},
        ErrorCase{"MissingOutput", {"blend", "Normal", "DEST", "SRC"}, "missing option -o"},
        ErrorCase{"OutputWithoutValue",
                  {"blend", "Normal", "DEST", "SRC", "-o"},
                  "option -o needs a value"},
        ErrorCase{
            "MissingSource", {"blend", "Normal", "DEST", "-o", "OUT"}, "missing argument SRC.png"},
        ErrorCase{"ExtraArgument",
                  {"blend", "Normal", "DEST", "SRC", "SRC", "-o", "OUT"},
                  "unexpected argument"},
        ErrorCase{"UnknownOption",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--strength", "3"},
                  "unknown option '--strength'"},
        ErrorCase{"OptionTwice",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "-o", "OUT"},
                  "option -o given twice"},
        ErrorCase{"OutputIntoMissingFolder",
                  {"blend", "Normal", "DEST", "SRC", "-o", "MISSING/out.png"},
                  "cannot write",
                  kFailed},
        ErrorCase{"OutputOverFolder",
                  {"blend", "Normal", "DEST", "SRC", "-o", "DIR"},
                  "cannot write",
                  kFailed},
        ErrorCase{"SseLacksTheOneWeightMode",
                  {"blend", "Normal_ARGB", "DEST", "SRC", "-o", "OUT", "--family", "sse"},
                  "family sse has no mode 'Normal_ARGB'"},
        ErrorCase{"UnknownMergeMode",
                  {"merge", "Overlay2", "DEST", "SRC", "SRC", "-o", "OUT"},
                  "unknown merge mode 'Overlay2'"},
        ErrorCase{"MergeMaskSizeDiffers",
                  {"merge", "Normal", "DEST", "SRC", "SMALL", "-o", "OUT"},
                  "sizes differ",
                  kFailed},
        ErrorCase{"MergeMaskNotAPng",
                  {"merge", "Normal", "DEST", "SRC", "TEXT", "-o", "OUT"},
                  "text.png: not a PNG file",
                  kFailed},
        ErrorCase{"MergeWithoutMask",
                  {"merge", "Normal", "DEST", "SRC", "-o", "OUT"},
                  "missing argument MASK.png"},
        ErrorCase{"MergeOpacityTooLarge",
                  {"merge", "Normal", "DEST", "SRC", "SRC", "-o", "OUT", "--opacity", "300"},
                  "bad --opacity '300'"},
        ErrorCase{"PaintModeTheBrushesLack",
                  {"paint", "Saturation", "DEST", "SRC", "SRC", "-o", "OUT"},
                  "unknown paint mode 'Saturation'"},
        ErrorCase{"PaintStrengthTooLarge",
                  {"paint", "Normal", "DEST", "SRC", "SRC", "-o", "OUT", "--strength", "257"},
                  "bad --strength '257'"},
        ErrorCase{"PaintTruncatedLayer",
                  {"paint", "Normal", "CUT", "SRC", "SRC", "-o", "OUT"},
                  "cut.png: unreadable PNG",
                  kFailed},
        ErrorCase{"ListUnknownPlugin", {"list", "gimp"}, "unknown plug-in 'gimp'"},
        ErrorCase{"ListTwoPlugins", {"list", "tamarind", "Rozadiv"}, "unexpected argument"},
        ErrorCase{"ListJsonWithAValue", {"list", "--json=yes"}, "option --json takes no value"},
        ErrorCase{"RunUnknownPlugin",
                  {"run", "photo", "0", "-i", "DEST", "-o", "OUT"},
                  "unknown plug-in 'photo'"},
        ErrorCase{"RunUnknownFilter",
                  {"run", "tamarind", "ぼかし", "-i", "DEST", "-o", "OUT"},
                  "unknown filter 'ぼかし' in tamarind"},
        ErrorCase{"RunUnlistedSlotByName",
                  {"run", "tamarind", "Wavelet_NR", "-i", "DEST", "-o", "OUT"},
                  "unknown filter 'Wavelet_NR' in tamarind"},
        ErrorCase{"RunIndexPastTheList",
                  {"run", "tamarind", "12", "-i", "DEST", "-o", "OUT"},
                  "no filter 12 in tamarind (indexes 0..11)"},
        ErrorCase{"RunValueAboveItsRange",
                  {"run", "tamarind", "指定色を透明化", "256", "-i", "DEST", "-o", "OUT"},
                  "value 256 for red (赤) of colour-to-transparent (指定色を透明化) is out of "
                  "range 0..255"},
        ErrorCase{"RunNegativeValue",
                  {"run", "tamarind", "5", "-3", "-i", "DEST", "-o", "OUT"},
                  "value -3 for region (領域) of reduce-seams (つぎめ軽減) is out of range 8..128"},
        ErrorCase{"RunValueNotANumber",
                  {"run", "tamarind", "2", "1", "two", "-i", "DEST", "-o", "OUT"},
                  "bad value 'two' for green (緑) of colour-to-transparent (指定色を透明化): not a "
                  "whole number"},
        ErrorCase{"RunTooManyValues",
                  {"run", "tamarind", "3", "1", "-i", "DEST", "-o", "OUT"},
                  "cylinder-map (円筒マッピング) takes 0 values, 1 given"},
        ErrorCase{"RunWithoutFilter",
                  {"run", "tamarind", "-i", "DEST", "-o", "OUT"},
                  "missing argument FILTER"},
        ErrorCase{"RunWithoutInput", {"run", "tamarind", "2", "-o", "OUT"}, "missing option -i"},
        ErrorCase{"RunInputNotAPng",
                  {"run", "tamarind", "2", "-i", "TEXT", "-o", "OUT"},
                  "text.png: not a PNG file",
                  kFailed},
        ErrorCase{"RunMissingInput",
                  {"run", "tamarind", "2", "-i", "MISSING", "-o", "OUT"},
                  "nothing.png: No such file or directory",
                  kFailed},
        ErrorCase{"MaxPixelsZero",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--max-pixels", "0"},
                  "bad --max-pixels '0'"},
        ErrorCase{"MaxPixelsNotANumber",
                  {"run", "tamarind", "2", "-i", "DEST", "-o", "OUT", "--max-pixels=1e6"},
                  "bad --max-pixels '1e6'"},
        ErrorCase{"GalleryWithoutFolder", {"gallery"}, "missing option -o"},
        ErrorCase{"HelpForAnUnknownCommand", {"help", "mix"}, "unknown command 'mix'"},
        ErrorCase{"VersionWithAnArgument", {"--version", "x"}, "unexpected argument 'x'"},
        ErrorCase{"OverThePixelLimit",
                  {"blend", "Normal", "DEST", "SRC", "-o", "OUT", "--max-pixels", "11"},
                  "dest.png: 4 x 3 pixels is over the limit of 11 pixels",
                  kFailed},
        ErrorCase{"GalleryOverFile", {"gallery", "-o", "DEST"}, "cannot create", kFailed}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(FailingCommandOutput, AFailedBlendLeavesAnExistingOutputAsItWas) {
    const ScratchFolder folder;
    WriteRgbaPng(folder / "dest.png", RandomPicture(4, 3, 1));
    WriteRgbaPng(folder / "small.png", RandomPicture(2, 2, 3));
    std::ofstream(folder / "out.png") << "earlier result";
    const RunResult run = RunInFolder(folder, "blend", "Normal", {"dest.png", "small.png"});
    EXPECT_NE(run.exitCode, 0);
    std::ifstream kept(folder / "out.png");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "earlier result");
}

// The output replaces a regular file only. A pipe or device would be removed by the rename that
// finishes the file, so it is refused; a symbolic link keeps pointing at the new result.
TEST(FailingCommandOutput, APipeIsRefusedAndLeftInPlace) {
    const ScratchFolder folder;
    WriteRgbaPng(folder / "dest.png", RandomPicture(4, 3, 1));
    WriteRgbaPng(folder / "src.png", RandomPicture(4, 3, 2));
    ASSERT_EQ(mkfifo((folder / "out.png").c_str(), 0600), 0);
    const RunResult run = RunInFolder(folder, "blend", "Normal", {"dest.png", "src.png"});
    EXPECT_EQ(run.exitCode, kFailed);
    EXPECT_NE(run.err.find("out.png: not a regular file"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "out.png"));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"dest.png", "out.png", "src.png"}));
}

TEST(FailingCommandOutput, ALinkedOutputIsWrittenThroughTheLink) {
    const ScratchFolder folder;
    WriteRgbaPng(folder / "dest.png", RandomPicture(4, 3, 1));
    WriteRgbaPng(folder / "src.png", RandomPicture(4, 3, 2));
    std::filesystem::create_directory(folder / "results");
    std::ofstream(folder / "results/kept.png") << "earlier result";
    std::filesystem::create_symlink("results/kept.png", folder / "out.png");
    const RunResult run = RunInFolder(folder, "blend", "Normal", {"dest.png", "src.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "out.png"));
    EXPECT_EQ(ReadRgbaPng(folder / "results/kept.png").width, 4);
    EXPECT_EQ(ReadRgbaPng(folder / "out.png").width, 4);
    EXPECT_EQ(std::filesystem::directory_iterator(folder / "results")->path().filename(),
              "kept.png");
}

TEST(FailingCommandLibrary, WithoutTheLibraryBesideItPixhostSaysSoAndWritesNothing) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder / "bin");
    std::filesystem::copy_file(PIXHOST_PATH, folder / "bin/pixhost");
    const RunResult run =
        RunPixhost({"gallery", "-o", (folder / "gallery").string()}, folder / "bin/pixhost");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err.rfind("pixhost: cannot load quillon: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"bin"});
}

}  // namespace
}  // namespace pixhost_test
