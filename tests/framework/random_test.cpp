// The plug-in's generator: draws 0..32767, one sequence per seed, and the test seam.
#include "random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int32_t> Draws(uint32_t seed, int count) {
    plugin::SeedRandom(seed);
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(plugin::NextRandom());
    return draws;
}

TEST(Random, DrawsCoverTheRangeAndRepeatForOneSeed) {
    const std::vector<int32_t> draws = Draws(12345, 100000);
    EXPECT_EQ(*std::min_element(draws.begin(), draws.end()), 0);
    EXPECT_EQ(*std::max_element(draws.begin(), draws.end()), plugin::kRandomMax);
    EXPECT_EQ(Draws(12345, 100000), draws);
    EXPECT_NE(Draws(12346, 16), Draws(12345, 16));
    // The C standard's example generator, seed 1.
    EXPECT_EQ(Draws(1, 3), (std::vector<int32_t>{16838, 5758, 10113}));
}

int32_t FixedDraw() {
    return 4242;
}

TEST(Random, TheSeamFeedsFixedDrawsAndTheGeneratorResumesAfterIt) {
    const std::vector<int32_t> expected = Draws(7, 2);
    plugin::SeedRandom(7);
    EXPECT_EQ(plugin::NextRandom(), expected[0]);
    plugin::SetRandomSourceForTesting(FixedDraw);
    EXPECT_EQ(plugin::NextRandom(), 4242);
    EXPECT_EQ(plugin::NextRandom(), 4242);
    plugin::SetRandomSourceForTesting(nullptr);
    EXPECT_EQ(plugin::NextRandom(), expected[1]);
}

}  // namespace
