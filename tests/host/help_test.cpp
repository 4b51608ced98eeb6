// pixhost explains itself: an overview with every command's usage and the exit statuses, each
// command's help through "help COMMAND" and "COMMAND --help" alike, and the project's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The options a usage line names: "[--opacity 0..256]" names --opacity.
std::vector<std::string> OptionsOf(const std::string& usage) {
    std::vector<std::string> options;
    std::istringstream words(usage);
    for (std::string word; words >> word;) {
        const size_t start = word.find_first_not_of('[');
        const size_t end = word.find_last_not_of(']');
        if (start == std::string::npos || word[start] != '-') continue;
        const std::string name = word.substr(start, end + 1 - start);
        if (name.size() > 1 && std::isalpha(static_cast<unsigned char>(name.back()))) {
            options.push_back(name);
        }
    }
    return options;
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
    for (const std::vector<std::string>& aboutVersion :
         {std::vector<std::string>{"help", "--version"}, {"--version", "--help"}}) {
        const RunResult help = RunPixhost(aboutVersion);
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_EQ(help.out, run.out);
    }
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
        const std::vector<std::string> options = OptionsOf(lines[0]);
        EXPECT_FALSE(options.empty());
        for (const std::string& name : options) {
            EXPECT_NE(explanation.find("  " + name + " "), std::string::npos) << name;
        }
    }
}

TEST(Help, VersionIsTheProjects) {
    const RunResult run = RunPixhost({"--version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("pixhost ") + QUILLON_VERSION + "\n");
    const std::string version = QUILLON_VERSION;  // MAJOR.MINOR.PATCH
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

}  // namespace
}  // namespace pixhost_test
