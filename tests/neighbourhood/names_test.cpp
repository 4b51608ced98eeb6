// Every filter and parameter name is the code page 932 encoding of its Japanese text (native
// only: there is no iconv in the Win32 tree).
#include <gtest/gtest.h>

#include "cp932_names.h"
#include "lent_image.h"

namespace {

using namespace rozadiv_test;

TEST(RozadivNames, FilterNamesAreTheirCp932Bytes) {
    plugin_test::ExpectFilterNamesInCp932(kFilters, kFilterCount, FilterName);
}

TEST(RozadivNames, ParameterNamesAreTheirCp932Bytes) {
    plugin_test::ExpectParameterNamesInCp932(kParams, FilterName);
}

}  // namespace
