// The OS layer: DIBs, the host executable's folder and whole-file reads.
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

TEST(Platform, DibsAreMadeAndDeletedAndCounted) {
    const int32_t live = platform::LiveDibCount();
    SurfaceBitmapHeader header{40, 3, 2, 1, 32, 0, 0, 0, 0, 0, 0};
    const std::optional<platform::Dib> dib = platform::CreateDib(header);
    ASSERT_TRUE(dib.has_value());
    EXPECT_NE(dib->handle, nullptr);
    EXPECT_NE(dib->handle, dib->bits);
    static_cast<uint32_t*>(dib->bits)[5] = 1;  // the whole 3 x 2 is writable
    EXPECT_EQ(platform::LiveDibCount(), live + 1);
    platform::DeleteDib(dib->handle);
    EXPECT_EQ(platform::LiveDibCount(), live);

    header.width = 0;
    EXPECT_FALSE(platform::CreateDib(header).has_value());
    EXPECT_EQ(platform::LiveDibCount(), live);
}

class HostFolder : public ::testing::Test {
  protected:
    void TearDown() override { platform::SetHostExecutableFolderForTesting(""); }
};

TEST_F(HostFolder, IsTheFolderOfTheRunningExecutable) {
    const std::string folder = platform::HostExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), platform::kPathSeparator);
    const std::string probe = platform::JoinPath(folder, "platform_test_probe.bin");
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    ASSERT_NE(file, nullptr) << probe;
    std::fputs("probe", file);
    std::fclose(file);
    const auto contents = platform::ReadWholeFile(probe, 100);
    std::remove(probe.c_str());
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(std::string(contents->begin(), contents->end()), "probe");
}

TEST_F(HostFolder, TheSeamChoosesTheFolder) {
    platform::SetHostExecutableFolderForTesting("somewhere");
    EXPECT_EQ(platform::HostExecutableFolder(), "somewhere");
    EXPECT_EQ(platform::JoinPath("a", "b"), std::string("a") + platform::kPathSeparator + "b");
}

TEST(ReadWholeFile, AnswersNothingForMissingOrOversizedFiles) {
    const std::string path =
        platform::JoinPath(platform::HostExecutableFolder(), "platform_test_read.bin");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite("\0\1\2\3", 1, 4, file);
    std::fclose(file);
    const auto whole = platform::ReadWholeFile(path, 4);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_FALSE(platform::ReadWholeFile(path, 3).has_value());
    std::remove(path.c_str());
    EXPECT_FALSE(platform::ReadWholeFile(path, 100).has_value());
}

#if !defined(_WIN32)
TEST(ReadWholeFile, RefusesAFifoWithoutWaitingForAWriter) {
    const std::string path =
        platform::JoinPath(platform::HostExecutableFolder(), "platform_test_fifo");
    std::remove(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(platform::ReadWholeFile(path, 100).has_value());
    std::remove(path.c_str());
}
#endif

}  // namespace
