// Every filter and parameter name is the code page 932 encoding of its Japanese text, as the
// system's iconv converts it (native only: there is no iconv in the Win32 tree).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "lent_image.h"
#include "plugin_api.h"

namespace {

using namespace rozadiv_test;

std::string ToCp932(const char* utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in(utf8), out(in.size() * 2 + 1, '\0');
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    EXPECT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), std::size_t(-1));
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

TEST(RozadivNames, FilterNamesAreTheirCp932Bytes) {
    for (int32_t i = 0; i < kFilterCount; ++i) {
        EXPECT_EQ(FilterName(i), ToCp932(kFilters[i].name)) << kFilters[i].name;
    }
}

TEST(RozadivNames, ParameterNamesAreTheirCp932Bytes) {
    for (const ExpectedParam& p : kParams) {
        char name[PLUGIN_NAME_BYTES] = {};
        int32_t value = 0;
        ASSERT_EQ(EnumParams(FilterName(p.filter).c_str(), name, &value, &value, &value, p.param),
                  0);
        EXPECT_EQ(std::string(name), ToCp932(p.name)) << p.name;
    }
}

}  // namespace
