// Every filter and parameter name is the code page 932 encoding of its Japanese text (native
// only: there is no iconv in the Win32 tree).
#include <gtest/gtest.h>

#include "cp932_names.h"
#include "expected_catalogue.h"

namespace {

using namespace tamarind_test;

TEST(TamarindNames, FilterNamesAreTheirCp932Bytes) {
    plugin_test::ExpectFilterNamesInCp932(kFilters, kVisible, HostName);
}

TEST(TamarindNames, ParameterNamesAreTheirCp932Bytes) {
    plugin_test::ExpectParameterNamesInCp932(kParams, HostName);
}

}  // namespace
