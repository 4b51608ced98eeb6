// pixhost run: a filter chosen by its UTF-8 name or its index gives exactly what the plug-in
// gives when a host calls ProcessFilter itself with the same values (defaults for those not
// given), and a cancel through the progress callback writes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "direct_plugin.h"
#include "host_test_support.h"

namespace pixhost_test {
namespace {

// The two filters that draw from the plug-in's random generator.
bool DrawsRandomly(const std::string& englishName) {
    return englishName == "interference-wave" || englishName == "wobble";
}

// Random pixels, with a run of the colour key (10, 20, 30) and near misses in the first row.
Picture KeyedPicture(int width, int height) {
    Picture picture = RandomPicture(width, height, 61);
    const uint32_t keyed[] = {0xFF0A141Eu, 0x800A141Eu, 0x000A141Eu, 0xFF0A141Fu, 0xFF0B141Eu};
    for (size_t i = 0; i < std::size(keyed); ++i) picture.pixels[i] = keyed[i];
    return picture;
}

class RunCommand : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tamarind_.Loaded());
        WriteRgbaPng(folder_ / "in.png", input_);
    }

    RunResult Run(std::vector<std::string> arguments,
                  const std::filesystem::path& executable = PIXHOST_PATH) const {
        arguments.insert(arguments.end(), {"-i", (folder_ / "in.png").string(), "-o",
                                           (folder_ / "out.png").string()});
        return RunPixhost(arguments, executable);
    }
    Picture Output() const { return ReadRgbaPng(folder_ / "out.png"); }

    const DirectPlugin tamarind_{"tamarind"};
    const std::string colourKey_ = Cp932Of("指定色を透明化");
    const Picture input_ = KeyedPicture(23, 9);
    ScratchFolder folder_;
};

TEST_F(RunCommand, ByUtf8NameWithEveryValue) {
    const RunResult run = Run({"run", "tamarind", "指定色を透明化", "10", "20", "30", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Picture expected = tamarind_.Run(colourKey_, {10, 20, 30, 0}, input_);
    EXPECT_NE(expected, input_);  // the key took effect
    EXPECT_EQ(Output(), expected);
}

TEST_F(RunCommand, ByIndexWithMissingValuesTakingTheDefaults) {
    const RunResult run = Run({"run", "tamarind", "2", "10", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Output(), tamarind_.Run(colourKey_, {10, 20, 255, 0}, input_));
}

TEST_F(RunCommand, EnglishNamesIgnoreLetterCase) {
    const RunResult run = Run({"run", "tamarind", "Colour-To-Transparent", "10", "20", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Output(), tamarind_.Run(colourKey_, {10, 20, 30, 0}, input_));
}

TEST_F(RunCommand, ValuesAtTheEndsOfTheirRanges) {
    const RunResult run = Run({"run", "Tamarind", "2", "0", "255", "0", "255"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Output(), tamarind_.Run(colourKey_, {0, 255, 0, 255}, input_));
}

// Every filter of every built plug-in, chosen by its English name, at its defaults, as the
// plug-in itself gives it. A filter
// that draws from the plug-in's generator differs from run to run, so it is held to its size.
TEST_F(RunCommand, EveryFilterOfEveryPluginAtItsDefaults) {
    for (const std::string& name : BuiltPlugins()) {
        const DirectPlugin plugin(name);
        const std::vector<DirectFilter> filters = plugin.Filters();
        for (size_t index = 0; index < filters.size(); ++index) {
            const RunResult run = Run({"run", name, EnglishNameOf(name, index)});
            ASSERT_EQ(run.exitCode, 0) << name << " " << index << ": " << run.err;
            const std::vector<int32_t> defaults = filters[index].Defaults();
            const Picture output = Output();
            // The waves draw from the plug-in's generator, seeded at load, so pixhost's run and
            // this process's differ; two runs here may still agree by chance, so no comparison
            // of the two can tell. Only their size is checked.
            if (DrawsRandomly(EnglishNameOf(name, index))) {
                EXPECT_EQ(output.width, input_.width);
                EXPECT_EQ(output.height, input_.height);
            } else {
                EXPECT_EQ(output, plugin.Run(filters[index].name, defaults, input_))
                    << name << " " << index;
            }
        }
    }
}

TEST_F(RunCommand, OnATerminalABarShowsEveryNewPercentageAndIsClearedAtTheEnd) {
    const std::optional<RunResult> onTerminal =
        RunPixhostOnTerminal({"run", "tamarind", "2", "10", "20", "30", "-i",
                              (folder_ / "in.png").string(), "-o", (folder_ / "out.png").string()});
    if (!onTerminal) GTEST_SKIP() << "this machine cannot open a pseudo-terminal";
    const RunResult& run = *onTerminal;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Nine rows report 0, 11, 22 ... 88 percent; 88 % of the 30-character bar is 26.
    std::string expected = "\r  0% [" + std::string(30, ' ') + "] colour-to-transparent";
    for (int row = 1; row < 9; ++row) {
        const int percent = row * 100 / 9;
        const int filled = percent * 30 / 100;
        char head[16];
        std::snprintf(head, sizeof head, "\r%3d%% [", percent);
        expected += head + std::string(filled, '#') + std::string(30 - filled, ' ') +
                    "] colour-to-transparent";
    }
    EXPECT_EQ(run.err, expected + "\r\033[K");
    EXPECT_EQ(Output(), tamarind_.Run(colourKey_, {10, 20, 30, 0}, input_));
}

// The seam answers the chosen report as Ctrl-C would; the colour key reports once a row.
struct CancelCase {
    const char* name;
    int cancelAtReport;
};

class RunCancel : public RunCommand, public testing::WithParamInterface<CancelCase> {};

TEST_P(RunCancel, WritesNothingAndFails) {
    std::ofstream(folder_ / "out.png") << "earlier result";
    const RunResult run =
        Run({std::to_string(GetParam().cancelAtReport), "run", "tamarind", "2", "10", "20", "30"},
            PIXHOST_CANCEL_SEAM_PATH);
    EXPECT_EQ(run.exitCode, 130);  // as a shell reports a program that Ctrl-C stopped
    EXPECT_EQ(run.err, "pixhost: cancelled: nothing written\n");
    EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"in.png", "out.png"}));
    std::ifstream kept(folder_ / "out.png");
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "earlier result");
}

INSTANTIATE_TEST_SUITE_P(Reports, RunCancel,
                         testing::Values(CancelCase{"AtTheFirstReport", 1},
                                         CancelCase{"AfterRowsWereWritten", 4},
                                         CancelCase{"AtTheLastReport", 9}),
                         [](const testing::TestParamInfo<CancelCase>& info) {
                             return info.param.name;
                         });

TEST_F(RunCommand, TheSeamedProgramWithoutACancelWritesWhatPixhostWrites) {
    const RunResult run =
        Run({"0", "run", "tamarind", "2", "10", "20", "30"}, PIXHOST_CANCEL_SEAM_PATH);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Output(), tamarind_.Run(colourKey_, {10, 20, 30, 0}, input_));
}

// Without its definition the tone filter leaves the image as it was, which pixhost would write
// as a success; from a copy of pixhost that has its libraries but no Filter folder it fails
// and names the file, while other filters still run there.
TEST_F(RunCommand, TheToneFilterWithoutItsDefinitionFailsAndWritesNothing) {
    const ScratchFolder tree;
    std::filesystem::create_directory(tree / "bin");
    std::filesystem::copy_file(PIXHOST_PATH, tree / "bin/pixhost");
    std::filesystem::copy(
        std::filesystem::path(PIXHOST_PATH).parent_path().parent_path() / "lib", tree / "lib",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    const RunResult tone = Run({"run", "tamarind", "screen-tone"}, tree / "bin/pixhost");
    EXPECT_EQ(tone.exitCode, 1);
    EXPECT_NE(tone.err.find("screen-tone needs its definition " +
                            (tree / "bin/Filter/tone_def.txt").string()),
              std::string::npos)
        << tone.err;
    EXPECT_EQ(tone.err.find('\n'), tone.err.size() - 1) << tone.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.png"));
    const RunResult other = Run({"run", "tamarind", "colour-to-transparent"}, tree / "bin/pixhost");
    EXPECT_EQ(other.exitCode, 0) << other.err;
}

}  // namespace
}  // namespace pixhost_test
