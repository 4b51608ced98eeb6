// Every filter and parameter name a plug-in answers is the code page 932 encoding of its
// Japanese text, as the system's iconv converts it (native only: there is no iconv in the
// Win32 tree). The plug-in is linked into the test, so its exports are called directly.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "catalogue_entries.h"
#include "plugin_api.h"

namespace plugin_test {

// The name the host passes for a filter index.
using FilterNameOf = std::function<std::string(int32_t filter)>;

inline std::string ToCp932(const char* utf8) {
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

// The first listedCount filters, the ones EnumFilter lists.
inline void ExpectFilterNamesInCp932(std::span<const ExpectedFilter> filters, int32_t listedCount,
                                     const FilterNameOf& filterName) {
    for (int32_t i = 0; i < listedCount; ++i) {
        EXPECT_EQ(filterName(i), ToCp932(filters[i].name)) << filters[i].name;
    }
}

inline void ExpectParameterNamesInCp932(std::span<const ExpectedParam> params,
                                        const FilterNameOf& filterName) {
    for (const ExpectedParam& p : params) {
        char name[PLUGIN_NAME_BYTES] = {};
        int32_t value = 0;
        ASSERT_EQ(EnumParams(filterName(p.filter).c_str(), name, &value, &value, &value, p.param),
                  0);
        EXPECT_EQ(std::string(name), ToCp932(p.name)) << p.name;
    }
}

}  // namespace plugin_test
