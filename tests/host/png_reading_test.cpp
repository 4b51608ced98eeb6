// Reading PNG files: an interlaced file reads as its pixels; a file larger than the pixel limit
// is refused from its header, before any pixel memory is taken; and a file whose header claims
// more rows than its data holds fails having used only about the memory its data fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_test_support.h"

namespace pixhost_test {
namespace {

// What a refused file may cost beyond pixhost's own run on a small image (its libraries, and
// under the sanitizers their shadow memory): a zero-filled buffer of the 16 000 x 16 000 header
// alone would be 1 GiB.
constexpr long kModestExtraKib = 32 * 1024;

class PngReading : public testing::Test {
  protected:
    RunResult RunColourKey(const std::string& input, std::vector<std::string> options = {}) const {
        options.insert(options.begin(), {"run", "tamarind", "colour-to-transparent"});
        options.insert(options.end(), {"-i", (folder_ / input).string()});
        options.insert(options.end(), {"-o", (folder_ / "out.png").string()});
        return RunPixhost(options);
    }
    // The peak resident size of the same run on a small image that reads well.
    long SmallRunPeakKib() const {
        WriteRgbaPng(folder_ / "small.png", RandomPicture(4, 3, 8));
        const RunResult run = RunColourKey("small.png");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.peakResidentKib;
    }
    void ExpectRefusal(const RunResult& run, const std::string& messagePart) const {
        EXPECT_EQ(run.exitCode, 1);  // an input failed
        EXPECT_EQ(run.err.rfind("pixhost: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(messagePart), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "out.png"));
    }
    ScratchFolder folder_;
};

TEST_F(PngReading, AnInterlacedFileReadsAsItsPixels) {
    // Odd sizes leave some of the seven passes short or empty.
    for (const auto& [width, height] : {std::pair{13, 11}, {1, 9}, {9, 1}, {3, 2}}) {
        const Picture picture = RandomPicture(width, height, uint32_t(width * 100 + height));
        WriteInterlacedRgbaPng(folder_ / "in.png", picture);
        WriteRgbaPng(folder_ / "plain.png", picture);
        const RunResult run = RunPixhost({"blend", "Normal", (folder_ / "in.png").string(),
                                          (folder_ / "plain.png").string(), "--opacity", "0", "-o",
                                          (folder_ / "out.png").string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadRgbaPng(folder_ / "out.png"), picture) << width << "x" << height;
    }
}

TEST_F(PngReading, AHeaderOverTheLimitIsRefusedBeforeAnyPixelMemory) {
    WriteShortPng(folder_ / "in.png", 60000, 60000, 1);
    ASSERT_LT(std::filesystem::file_size(folder_ / "in.png"), 400u);
    const RunResult run = RunColourKey("in.png");
    ExpectRefusal(run, "in.png: 60000 x 60000 pixels is over the limit of 268435456 pixels");
    EXPECT_LT(run.peakResidentKib, SmallRunPeakKib() + kModestExtraKib);
}

// A long thin image is well within the pixel limit; its side is what is refused, and the message
// says so rather than calling the header invalid.
TEST_F(PngReading, ASideOverTheLongestIsRefusedByName) {
    WriteShortPng(folder_ / "in.png", 2000000, 1, 0);
    ExpectRefusal(RunColourKey("in.png"),
                  "in.png: 2000000 x 1 pixels has a side over 65536, the longest pixhost reads");
    WriteShortPng(folder_ / "in.png", 1, 70000, 0);
    ExpectRefusal(RunColourKey("in.png"), "in.png: 1 x 70000 pixels has a side over 65536");
}

TEST_F(PngReading, AHeaderThatClaimsMoreRowsThanItsDataFailsWithModestMemory) {
    WriteShortPng(folder_ / "in.png", 16000, 16000, 3);
    const RunResult run = RunColourKey("in.png");
    ExpectRefusal(run, "in.png: unreadable PNG (the file ends before its last row)");
    EXPECT_LT(run.peakResidentKib, SmallRunPeakKib() + kModestExtraKib);
}

TEST_F(PngReading, TheLimitCountsPixelsAndCanBeChanged) {
    WriteRgbaPng(folder_ / "in.png", RandomPicture(4, 3, 5));
    ExpectRefusal(
        RunColourKey("in.png", {"--max-pixels", "11"}),
        "in.png: 4 x 3 pixels is over the limit of 11 pixels (--max-pixels N changes it)");
    const RunResult atTheLimit = RunColourKey("in.png", {"--max-pixels=12"});
    EXPECT_EQ(atTheLimit.exitCode, 0) << atTheLimit.err;
}

// Every command that reads images applies the limit to each of them.
TEST_F(PngReading, EveryReadingCommandTakesTheLimit) {
    WriteRgbaPng(folder_ / "small.png", RandomPicture(2, 2, 6));
    WriteRgbaPng(folder_ / "large.png", RandomPicture(4, 3, 7));
    const std::string small = (folder_ / "small.png").string();
    const std::string large = (folder_ / "large.png").string();
    const std::string out = (folder_ / "out.png").string();
    const std::vector<std::vector<std::string>> commands{
        {"blend", "Normal", small, large, "-o", out},
        {"merge", "Normal", small, small, large, "-o", out},
        {"paint", "Normal", small, large, small, "-o", out},
        {"run", "Rozadiv", "1", "-i", large, "-o", out},
    };
    for (std::vector<std::string> arguments : commands) {
        arguments.insert(arguments.end(), {"--max-pixels", "4"});
        SCOPED_TRACE(arguments[0]);
        ExpectRefusal(RunPixhost(arguments), "large.png: 4 x 3 pixels is over the limit of 4");
    }
}

}  // namespace
}  // namespace pixhost_test
