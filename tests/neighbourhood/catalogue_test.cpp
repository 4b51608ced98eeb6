// Rozadiv's catalogue through the exports: the listing, every descriptor, "%2d" for every value,
// the minimum counts, the bleed's opacity byte, and names that reach nothing.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "callback_recorder.h"
#include "dispatch.h"
#include "filter_index.h"
#include "lent_image.h"
#include "plugin_api.h"

namespace {

using namespace rozadiv_test;
using plugin_test::HostImage;

TEST(RozadivCatalogue, ListsItsFiveFilters) {
    char name[PLUGIN_NAME_BYTES];
    for (int32_t i = 0; i < kFilterCount; ++i) {
        EXPECT_EQ(EnumFilter(name, i), 0) << i;
        EXPECT_GT(std::strlen(name), 0u) << i;
    }
    for (int32_t index : {5, -1, INT_MAX, INT_MIN}) {
        std::strcpy(name, "untouched");
        EXPECT_EQ(EnumFilter(name, index), -1) << index;
        EXPECT_STREQ(name, "untouched");
    }
}

TEST(RozadivCatalogue, EveryDescriptor) {
    for (const ExpectedParam& p : kParams) {
        char name[PLUGIN_NAME_BYTES] = {};
        int32_t minimum = -99, maximum = -99, defaultValue = -99;
        ASSERT_EQ(EnumParams(FilterName(p.filter).c_str(), name, &minimum, &maximum, &defaultValue,
                             p.param),
                  0)
            << p.filter << "/" << p.param;
        EXPECT_EQ(minimum, p.minimum) << p.filter << "/" << p.param;
        EXPECT_EQ(maximum, p.maximum) << p.filter << "/" << p.param;
        EXPECT_EQ(defaultValue, p.defaultValue) << p.filter << "/" << p.param;
    }
}

TEST(RozadivCatalogue, NoOtherParameterAndNothingForUnlistedNames) {
    const std::string differentCase = "Xyz";
    std::vector<std::pair<std::string, int32_t>> askedFor;
    for (int32_t filter = 0; filter < kFilterCount; ++filter) {
        askedFor.emplace_back(FilterName(filter), kFilters[filter].paramCount);
        askedFor.emplace_back(FilterName(filter), -1);
    }
    for (const char* unlisted : {"xyz", "", "Wavelet_NR"}) {
        for (int32_t param : {0, 1, 2}) askedFor.emplace_back(unlisted, param);
    }
    // A listed name with one byte more or less matches nothing.
    const std::string blur = FilterName(rozadiv::kBlur);
    askedFor.emplace_back(blur.substr(0, blur.size() - 1), 0);
    askedFor.emplace_back(blur + " ", 0);
    for (const auto& [filterName, param] : askedFor) {
        char name[PLUGIN_NAME_BYTES] = "untouched";
        int32_t minimum = -99, maximum = -99, defaultValue = -99;
        EXPECT_EQ(EnumParams(filterName.c_str(), name, &minimum, &maximum, &defaultValue, param),
                  -1)
            << param;
        EXPECT_STREQ(name, "untouched");
        EXPECT_EQ(minimum, -99);
        EXPECT_EQ(maximum, -99);
        EXPECT_EQ(defaultValue, -99);
    }
}

TEST(RozadivCatalogue, EveryValueShowsAsTwoDigitsWhateverTheFilterAndParameter) {
    struct Case {
        int32_t value;
        const char* text;
    };
    constexpr Case kCases[] = {{7, " 7"},   {123, "123"}, {0, " 0"},
                               {-5, "-5"},  {48, "48"},   {INT_MIN, "-2147483648"},
                               {255, "255"}};
    for (const std::string& filterName : {FilterName(0), FilterName(4), std::string("xyz")}) {
        for (int32_t param : {0, 1, 9, -1}) {
            for (const Case& c : kCases) {
                char text[32];
                std::memset(text, 'x', sizeof text);
                EXPECT_EQ(ParamToString(filterName.c_str(), param, text, c.value), 0);
                EXPECT_STREQ(text, c.text) << param << " " << c.value;
            }
        }
    }
}

TEST(RozadivDispatch, MinimumCountsAndNoSlotForUnlistedNames) {
    for (int32_t i = 0; i < kFilterCount; ++i) {
        const plugin::FilterEntry* entry = plugin::EntryAt(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->minimumCount, kFilters[i].minimumCount) << i;
    }
    EXPECT_EQ(plugin::FindFilter("xyz"), rozadiv::kSlotCount);
    EXPECT_EQ(plugin::EntryAt(rozadiv::kSlotCount), nullptr);
}

// A white dot on black changes under every filter, so a run shows.
straightforward::Image Dot() {
    straightforward::Image image = Filled(5, 5, 0xFF000000);
    image.At(2, 2) = 0xFFFFFFFF;
    image.At(1, 1) = 0x00FFFFFF;
    return image;
}

TEST(RozadivDispatch, TooFewValuesOrAnUnlistedNameRunNothing) {
    struct Case {
        std::string name;
        std::vector<int32_t> values;
    };
    const std::vector<Case> cases = {
        {FilterName(rozadiv::kEightNeighbourFilter), {}},
        {FilterName(rozadiv::kBlur), {}},
        {FilterName(rozadiv::kBleed), {}},
        {FilterName(rozadiv::kBleed), {255}},
        {"xyz", {4, 7, 20}},
        {"", {4}},
    };
    for (const Case& c : cases) {
        auto host = Lend(Dot());
        plugin_test::callbackLog = {};
        EXPECT_EQ(ProcessFilter(c.name.c_str(), host->Record(), int32_t(c.values.size()),
                                c.values.data(), plugin_test::RecordingCallback),
                  0);
        EXPECT_TRUE(host->UnchangedButModified()) << c.values.size();
        EXPECT_EQ(Pixels(*host).pixels, Dot().pixels);
        EXPECT_TRUE(plugin_test::callbackLog.reports.empty());
    }
}

TEST(RozadivDispatch, EachFilterRunsWithItsValuesAndAllValuesBeyondAreIgnored) {
    struct Case {
        int32_t filter;
        std::vector<int32_t> values;
        straightforward::Image expected;
    };
    const straightforward::Image dot = Dot();
    const std::vector<Case> cases = {
        {0, {8, 99}, straightforward::EightNeighbourFilter(dot, 8)},
        {1, {}, straightforward::MeanFilter(dot)},
        {1, {5}, straightforward::MeanFilter(dot)},
        {2, {3, 1}, straightforward::Blur(dot, 3)},
        {3, {}, straightforward::AlphaChannelBlur(dot)},
        // Only the low byte of the opacity counts.
        {4, {128, 4}, straightforward::Bleed(dot, 128, 4)},
        {4, {256 + 128, 4, 0}, straightforward::Bleed(dot, 128, 4)},
        {4, {-256 + 128, 4}, straightforward::Bleed(dot, 128, 4)},
        {4, {-1, 4}, straightforward::Bleed(dot, 255, 4)},
    };
    for (const Case& c : cases) {
        auto host = Lend(dot);
        RunFilter(c.filter, *host, c.values);
        EXPECT_EQ(Pixels(*host).pixels, c.expected.pixels) << c.filter;
        EXPECT_NE(Pixels(*host).pixels, dot.pixels) << c.filter;
        EXPECT_EQ(host->Record()->modified, 1);
        EXPECT_TRUE(host->HostObjectsIntact());
    }
}

}  // namespace
