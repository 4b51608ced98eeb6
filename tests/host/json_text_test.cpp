// JSON strings from any text: what JSON requires is escaped, valid UTF-8 passes through, and
// bytes that are not valid UTF-8 become U+FFFD, so a parser reads back what was meant.
#include "json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace pixhost_test {
namespace {

struct JsonCase {
    const char* name;
    std::string text;
    std::string quoted;
};

class JsonQuoted : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonQuoted, EscapesWhatJsonRequiresAndParsesBack) {
    const std::string quoted = pixhost::JsonQuoted(GetParam().text);
    EXPECT_EQ(quoted, GetParam().quoted);
    EXPECT_TRUE(nlohmann::json::accept(quoted)) << quoted;
}

const std::string kReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonQuoted,
    testing::Values(
        JsonCase{"Empty", "", "\"\""}, JsonCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        JsonCase{"ControlCharacters", std::string("\n\r\t\x01\x1f\0", 6),
                 "\"\\n\\r\\t\\u0001\\u001f\\u0000\""},
        JsonCase{"SlashAndDeleteStayAsTheyAre", "/\x7f", "\"/\x7f\""},
        JsonCase{"JapaneseAndFourByteCharactersPassThrough", "縦回転 \xF0\x9F\x98\x80",
                 "\"縦回転 \xF0\x9F\x98\x80\""},
        JsonCase{"StrayBytes", "a\xFF\x80z", "\"a" + kReplacement + kReplacement + "z\""},
        JsonCase{"SequenceCutByTheEnd", "x\xE7\xB8", "\"x" + kReplacement + kReplacement + "\""},
        JsonCase{"OverlongSlash", "\xC0\xAF", "\"" + kReplacement + kReplacement + "\""},
        JsonCase{"Surrogate", "\xED\xA0\x80",
                 "\"" + kReplacement + kReplacement + kReplacement + "\""},
        JsonCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80",
                 "\"" + kReplacement + kReplacement + kReplacement + kReplacement + "\""}),
    [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pixhost_test
