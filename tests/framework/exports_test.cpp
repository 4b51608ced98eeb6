// The catalogue exports over a catalogue of the framework's own: listing, lookup by exact
// bytes, parameters and the display text, with and without a slot after the visible ones.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "dispatch.h"
#include "plugin_api.h"
#include "test_catalogue.h"

namespace {

using namespace framework_test;

class CatalogueExports : public ::testing::Test {
  protected:
    void TearDown() override { UseHiddenSlot(true); }
};

TEST_F(CatalogueExports, EnumFilterListsOnlyTheVisibleSlots) {
    struct Case {
        int32_t index;
        int32_t result;
        const char* name;
    };
    for (const Case c :
         {Case{0, 0, "Paint"}, Case{kVisible - 1, 0, "FloatState"}, Case{kVisible, -1, nullptr},
          Case{-1, -1, nullptr}, Case{INT_MAX, -1, nullptr}, Case{INT_MIN, -1, nullptr}}) {
        char name[PLUGIN_NAME_BYTES];
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(EnumFilter(name, c.index), c.result) << c.index;
        if (c.name != nullptr) {
            EXPECT_STREQ(name, c.name);
        } else {
            EXPECT_EQ(name[0], 'x') << "nothing written for " << c.index;
        }
    }
}

TEST_F(CatalogueExports, FindFilterComparesEveryByteAndCase) {
    struct Case {
        const char* name;
        int32_t index;
    };
    for (const Case c : {Case{"Paint", kPaint}, Case{"PaintRows", kPaintRows},
                         Case{"paint", kVisible}, Case{"PAINT", kVisible}, Case{"Pain", kVisible},
                         Case{"Paint ", kVisible}, Case{"", kVisible}, Case{"Hidden", kVisible}}) {
        EXPECT_EQ(plugin::FindFilter(c.name), c.index) << c.name;
    }
}

TEST_F(CatalogueExports, EnumParamsAnswersDescriptorsAndNothingElse) {
    char name[PLUGIN_NAME_BYTES] = "untouched";
    int32_t minimum = 11, maximum = 12, defaultValue = 13;
    EXPECT_EQ(EnumParams("Paint", name, &minimum, &maximum, &defaultValue, 0), 0);
    EXPECT_STREQ(name, "value");
    EXPECT_EQ(minimum, -5);
    EXPECT_EQ(maximum, 5);
    EXPECT_EQ(defaultValue, 1);

    std::strcpy(name, "untouched");
    minimum = maximum = defaultValue = 99;
    for (const int32_t index : {1, -1, INT_MAX}) {
        EXPECT_EQ(EnumParams("Paint", name, &minimum, &maximum, &defaultValue, index), -1);
    }
    EXPECT_EQ(EnumParams("PaintRows", name, &minimum, &maximum, &defaultValue, 0), -1);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(minimum + maximum + defaultValue, 3 * 99);
}

TEST_F(CatalogueExports, UnlistedNamesSelectTheSlotAfterTheVisibleOnesWhenThereIsOne) {
    char name[PLUGIN_NAME_BYTES] = "";
    int32_t minimum = 0, maximum = 0, defaultValue = 0;
    EXPECT_EQ(EnumParams("xyz", name, &minimum, &maximum, &defaultValue, 1), 0);
    EXPECT_STREQ(name, "second");
    EXPECT_EQ(EnumParams("xyz", name, &minimum, &maximum, &defaultValue, 2), -1);

    UseHiddenSlot(false);
    EXPECT_EQ(EnumParams("xyz", name, &minimum, &maximum, &defaultValue, 0), -1);
    EXPECT_EQ(EnumParams("Hidden", name, &minimum, &maximum, &defaultValue, 0), -1);
}

TEST_F(CatalogueExports, ParamToStringFormatsForTheFilterTheNameSelects) {
    char text[plugin::kParamTextBytes];
    EXPECT_EQ(ParamToString("Buffered", 2, text, -7), 0);
    EXPECT_STREQ(text, "3:2:-7");
    EXPECT_EQ(ParamToString("nothing", 0, text, 5), 0);
    EXPECT_STREQ(text, "5:0:5");
}

}  // namespace
