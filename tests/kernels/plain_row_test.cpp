// The plain row exports at every level give what their definition gives for any host table,
// entries outside the weights 0..256 (negative, above full strength) included.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kernel_rows.h"
#include "level_guard.h"
#include "quillon.h"

namespace quillon {
namespace {

struct PlainExport {
    const char* name;
    QuillonRowBlend run;
};

const PlainExport kPlainExports[] = {
    {"OverlayBlend", &OverlayBlend},       {"ColorBurnBlend", &ColorBurnBlend},
    {"ColorDodgeBlend", &ColorDodgeBlend}, {"SoftlightBlend", &SoftlightBlend},
    {"HardlightBlend", &HardlightBlend},
};

TEST(PlainRows, OutOfContractWeightsGiveTheDefinitionAtEveryLevel) {
    testing::LevelGuard guard;
    testing::EdgeBiasedRows maker(5, testing::EdgeBiasedRows::kBlendSuiteStyle);
    std::mt19937 random(8);
    const int32_t outside[] = {-300, -1, 257, 300, 4096, 65536};
    for (const PlainExport& kernel : kPlainExports) {
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<int32_t> table = maker.OpacityTable();
            // Every fourth alpha, about, gets a weight from outside the contract.
            for (int32_t& weight : table) {
                if (random() % 4 == 0) weight = outside[random() % std::size(outside)];
            }
            const auto destination = maker.Row(67), source = maker.Row(67);
            ForceSimdLevelForTesting(SimdLevel::kScalar);
            auto expected = destination;
            kernel.run(expected.data(), source.data(), 67, table.data());
            for (SimdLevel level : SupportedSimdLevels()) {
                ForceSimdLevelForTesting(level);
                auto row = destination;
                kernel.run(row.data(), source.data(), 67, table.data());
                EXPECT_EQ(row, expected) << kernel.name << " at " << SimdLevelName(level);
            }
        }
    }
}

}  // namespace
}  // namespace quillon
