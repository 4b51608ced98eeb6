// The tone definition: the band table as files define it (ends that go back down, ends out of
// range, levels), and the refusal of lines, counts and names that are damaged or hostile.
#include "tone_definition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tamarind::IsSafePatternName;
using tamarind::ParseToneDefinition;

TEST(ToneDefinition, BandsCoverTheirRangesWithTheirLevels) {
    const auto bands = ParseToneDefinition("bands=3\n100,a.bmp\n200,sub/b.bmp\n256,c.bmp\n");
    ASSERT_TRUE(bands.has_value());
    EXPECT_EQ(bands->patternNames, (std::vector<std::string>{"a.bmp", "sub/b.bmp", "c.bmp"}));
    EXPECT_EQ(bands->bandOf[0], 0);
    EXPECT_EQ(bands->bandOf[99], 0);
    EXPECT_EQ(bands->bandOf[100], 1);
    EXPECT_EQ(bands->bandOf[199], 1);
    EXPECT_EQ(bands->bandOf[200], 2);
    EXPECT_EQ(bands->bandOf[255], 2);
    EXPECT_EQ(bands->level[50], 0);     // band 0
    EXPECT_EQ(bands->level[150], 150);  // a middle band: (100 + 200) / 2
    EXPECT_EQ(bands->level[201], 255);  // the last band
}

TEST(ToneDefinition, OneBandHasLevelZero) {
    const auto bands = ParseToneDefinition("N = : 1\r\n256,only.bmp\r\n");
    ASSERT_TRUE(bands.has_value());
    EXPECT_EQ(bands->level[255], 0);
    EXPECT_EQ(bands->bandOf[255], 0);
}

TEST(ToneDefinition, EndsOutOfRangeAreTakenAs256) {
    for (const char* end : {"300", "-5", "257", "99999999999999"}) {
        const auto bands =
            ParseToneDefinition(std::string("bands=2\n128,a.bmp\n") + end + ",b.bmp");
        ASSERT_TRUE(bands.has_value()) << end;
        EXPECT_EQ(bands->bandOf[255], 1) << end;
        EXPECT_EQ(bands->level[128], 255) << end;
    }
}

TEST(ToneDefinition, EndsThatGoBackDownLetALaterBandTakeOver) {
    // Band 1 ends below band 0's end and covers nothing; band 2 starts from its lower end.
    const auto bands = ParseToneDefinition("bands=4\n200,a.bmp\n50,b.bmp\n100,c.bmp\n256,d.bmp\n");
    ASSERT_TRUE(bands.has_value());
    EXPECT_EQ(bands->bandOf[49], 0);
    EXPECT_EQ(bands->bandOf[50], 2);
    EXPECT_EQ(bands->bandOf[99], 2);
    EXPECT_EQ(bands->level[99], 75);
    EXPECT_EQ(bands->bandOf[100], 3);
}

TEST(ToneDefinition, ValuesNoBandCoversTakeBandZeroAtLevelZero) {
    const auto bands = ParseToneDefinition("bands=2\n100,a.bmp\n100,b.bmp\n");
    ASSERT_TRUE(bands.has_value());
    EXPECT_EQ(bands->bandOf[180], 0);
    EXPECT_EQ(bands->level[180], 0);
}

TEST(ToneDefinition, TheNameEndsAtWhiteSpaceAndExtraLinesAreIgnored) {
    const auto bands = ParseToneDefinition("bands=1\n256,  a.bmp  trailing words\nnot read\n");
    ASSERT_TRUE(bands.has_value());
    EXPECT_EQ(bands->patternNames[0], "a.bmp");
}

TEST(ToneDefinition, LinesUpTo259BytesAreRead) {
    const std::string name = "p.bmp" + std::string(259 - 4 - 5, ' ');
    EXPECT_TRUE(ParseToneDefinition("bands=1\n256," + name + "\n").has_value());
    EXPECT_TRUE(ParseToneDefinition("bands=1\r\n256," + name + "\r\n").has_value());
    EXPECT_FALSE(ParseToneDefinition("bands=1\n256," + name + " \n").has_value());
}

TEST(ToneDefinition, RefusesDamagedDefinitions) {
    const struct {
        const char* what;
        std::string file;
    } kCases[] = {
        {"empty file", ""},
        {"first line shorter than its six skipped bytes", "12345\n256,a.bmp\n"},
        {"no count", "bands=x\n256,a.bmp\n"},
        {"count 0", "bands=0\n"},
        {"count 256", "bands=256\n256,a.bmp\n"},
        {"negative count", "bands=-1\n256,a.bmp\n"},
        {"huge count", "bands=4294967297\n256,a.bmp\n"},
        {"ends before its last band", "bands=3\n100,a.bmp\n200,b.bmp\n"},
        {"band line without a number", "bands=1\nabc,a.bmp\n"},
        {"band line without a comma", "bands=1\n256 a.bmp\n"},
        {"white space before the comma", "bands=1\n256 ,a.bmp\n"},
        {"band line without a name", "bands=1\n256,\n"},
        {"name cut by a NUL", std::string("bands=1\n256,\0a.bmp\n", 19)},
        {"first line longer than 259 bytes", "bands=1" + std::string(253, ' ') + "\n256,a.bmp\n"},
        {"band line longer than 259 bytes", "bands=1\n256,a.bmp" + std::string(251, ' ') + "\n"},
        {"absolute name", "bands=1\n256,/etc/passwd\n"},
        {"name leaving the folder", "bands=2\n128,a.bmp\n256,../b.bmp\n"},
    };
    for (const auto& c : kCases) EXPECT_FALSE(ParseToneDefinition(c.file).has_value()) << c.what;
}

TEST(ToneDefinition, PatternNamesMustStayInsideTheFilterFolder) {
    for (const char* name : {"a.bmp", "sub/a.bmp", "sub\\deeper\\a.bmp", "..a.bmp", "a..b.bmp",
                             "sub/..x/a.bmp", "./a.bmp"}) {
        EXPECT_TRUE(IsSafePatternName(name)) << name;
    }
    for (const char* name : {"", "/abs.bmp", "\\abs.bmp", "\\\\server\\share\\a.bmp", "C:\\a.bmp",
                             "C:a.bmp", "a.bmp:stream", "..", "../a.bmp", "..\\a.bmp",
                             "sub/../a.bmp", "sub\\..\\..\\a.bmp", "sub/.."}) {
        EXPECT_FALSE(IsSafePatternName(name)) << name;
    }
}

}  // namespace
