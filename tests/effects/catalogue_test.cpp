// tamarind's catalogue through the exports: the listing, every descriptor, display formats,
// and what unlisted names reach.
#include <gtest/gtest.h>

#include <cstring>

#include "expected_catalogue.h"
#include "plugin_api.h"

namespace {

using namespace tamarind_test;

TEST(TamarindCatalogue, ListsTwelveFiltersThoughThereAreThirteenSlots) {
    char name[PLUGIN_NAME_BYTES];
    for (int32_t i = 0; i < kVisible; ++i) {
        EXPECT_EQ(EnumFilter(name, i), 0) << i;
        EXPECT_GT(std::strlen(name), 0u) << i;
    }
    std::strcpy(name, "untouched");
    EXPECT_EQ(EnumFilter(name, 12), -1);
    EXPECT_EQ(EnumFilter(name, -1), -1);
    EXPECT_STREQ(name, "untouched");
}

TEST(TamarindCatalogue, EveryDescriptor) {
    for (const ExpectedParam& p : kParams) {
        char name[PLUGIN_NAME_BYTES] = {};
        int32_t minimum = -99, maximum = -99, defaultValue = -99;
        ASSERT_EQ(EnumParams(HostName(p.filter).c_str(), name, &minimum, &maximum, &defaultValue,
                             p.param),
                  0)
            << p.filter << "/" << p.param;
        EXPECT_EQ(minimum, p.minimum) << p.filter << "/" << p.param;
        EXPECT_EQ(maximum, p.maximum) << p.filter << "/" << p.param;
        EXPECT_EQ(defaultValue, p.defaultValue) << p.filter << "/" << p.param;
        EXPECT_GT(std::strlen(name), 0u);
    }
}

TEST(TamarindCatalogue, NoParameterBeyondTheListedOnes) {
    for (int32_t filter = 0; filter <= kVisible; ++filter) {
        char name[PLUGIN_NAME_BYTES] = "untouched";
        int32_t value = 0;
        const std::string host = HostName(filter);
        EXPECT_EQ(
            EnumParams(host.c_str(), name, &value, &value, &value, kFilters[filter].paramCount), -1)
            << filter;
        EXPECT_EQ(EnumParams(host.c_str(), name, &value, &value, &value, -1), -1) << filter;
        EXPECT_STREQ(name, "untouched");
    }
}

TEST(TamarindCatalogue, UnlistedNamesAnswerTheThirteenthSlotsDescriptors) {
    const std::string lowerCaseListed = "wavelet_nr";
    for (const char* unlisted : {"xyz", "Wavelet_NR", "", lowerCaseListed.c_str()}) {
        char name[PLUGIN_NAME_BYTES] = {};
        int32_t minimum = 0, maximum = 0, defaultValue = 0;
        EXPECT_EQ(EnumParams(unlisted, name, &minimum, &maximum, &defaultValue, 2), 0);
        EXPECT_EQ(maximum, 360) << unlisted;
        EXPECT_EQ(EnumParams(unlisted, name, &minimum, &maximum, &defaultValue, 3), -1);
    }
}

TEST(TamarindCatalogue, DisplayFormats) {
    struct Case {
        int32_t filter;
        int32_t param;
        int32_t value;
        const char* text;
    };
    constexpr Case kCases[] = {
        {0, 0, 30, " 30"},   {0, 1, 300, "30.0"}, {1, 1, 5, "0.5"},     {1, 1, 1000, "100.0"},
        {0, 1, 305, "30.5"}, {0, 7, 300, "30.0"}, {1, 0, 1234, "1234"}, {9, 0, 1, "on"},
        {9, 0, 0, "off"},    {9, 0, 5, "off"},    {9, 1, 8, "  8"},     {9, 1, 1, "  1"},
        {2, 3, -5, " -5"},   {6, 0, 135, "135"},  {12, 0, 7, "  7"},    {12, 5, 600, "600"},
        {8, 1, 1, "  1"},    {3, 0, 2, "  2"},
    };
    for (const Case& c : kCases) {
        char text[32];
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(ParamToString(HostName(c.filter).c_str(), c.param, text, c.value), 0);
        EXPECT_STREQ(text, c.text) << c.filter << "/" << c.param << " " << c.value;
    }
}

}  // namespace
