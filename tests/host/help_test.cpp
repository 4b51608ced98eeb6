// pixhost explains itself: an overview with every command's usage and the exit statuses, each
// command's help through "help COMMAND" and "COMMAND --help" alike, and the project's version.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace pixhost_test {
namespace {

const std::vector<std::string> kCommands{"blend", "merge", "paint", "list", "run", "gallery"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(Help, TheOverviewShowsEveryCommandAndTheExitStatuses) {
    const RunResult run = RunPixhost({"help"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& command : kCommands) {
        EXPECT_NE(run.out.find("\nusage: pixhost " + command + " "), std::string::npos) << command;
    }
    EXPECT_NE(run.out.find("Exit status: 0 done; 1 "), std::string::npos) << run.out;
    EXPECT_EQ(RunPixhost({"--help"}).out, run.out);
}

// Each help starts with the command's usage line and then explains, within 80 columns, every
// option that the usage line names.
TEST(Help, EveryCommandExplainsItselfEitherWay) {
    for (const std::string& command : kCommands) {
        SCOPED_TRACE(command);
        const RunResult run = RunPixhost({"help", command});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(RunPixhost({command, "--help"}).out, run.out);
        EXPECT_EQ(RunPixhost({command, "x.png", "-h"}).out, run.out);
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_GT(lines.size(), 3u);
        ASSERT_EQ(lines[0].rfind("usage: pixhost " + command + " ", 0), 0u) << lines[0];
        std::string explanation;
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 80u) << lines[i];
            explanation += lines[i] + "\n";
        }
        const std::regex option(R"((^|[\[ ])(--?[a-z-]+))");
        for (std::sregex_iterator it(lines[0].begin(), lines[0].end(), option), end; it != end;
             ++it) {
            const std::string name = (*it)[2];
            EXPECT_NE(explanation.find("  " + name + " "), std::string::npos) << name;
        }
    }
}

TEST(Help, VersionIsTheProjects) {
    const RunResult run = RunPixhost({"--version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("pixhost ") + QUILLON_VERSION + "\n");
    EXPECT_TRUE(std::regex_match(std::string(QUILLON_VERSION), std::regex(R"(\d+\.\d+\.\d+)")))
        << QUILLON_VERSION;
}

}  // namespace
}  // namespace pixhost_test
