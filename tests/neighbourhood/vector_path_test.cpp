// The path the filters' hot loops take: this processor's fastest, below the level setting.
#include "vector_path.h"

#include <gtest/gtest.h>

#include "processor_identification.h"

namespace {

using rozadiv::VectorPath;

// ctest runs this once more under each QUILLON_SIMD_LEVEL setting.
TEST(VectorPath, ChosenAtLoadIsTheFastestBelowTheSetting) {
    const std::vector<VectorPath> paths = rozadiv::SupportedVectorPaths();
    ASSERT_FALSE(paths.empty());
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(int(paths[i]), int(i));
    const bool avx2 = processor::RunsAvx2(processor::ReadIdentificationWords());
    int expected = ROZADIV_HAS_AVX2 && avx2 ? 2 : ROZADIV_HAS_SSE2 ? 1 : 0;
    const int ceiling = int(processor::CeilingFromEnvironment());
    if (ceiling < expected) expected = ceiling;
    EXPECT_EQ(int(paths.back()), expected);
    EXPECT_EQ(rozadiv::ActiveVectorPath(), paths.back());
}

}  // namespace
