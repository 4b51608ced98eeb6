// Every merge export at every level against the scalar level on random rows, in place and into
// a separate row, with the guard pixels past the count left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "blend_arithmetic.h"
#include "kernel_rows.h"
#include "level_guard.h"
#include "merge_exports.h"

namespace quillon {
namespace {

using testing::LevelGuard;
using testing::MergeExport;
using testing::MergeExports;

constexpr int kGuardPixels = 8;
constexpr Pixel32 kGuard = 0xA5C3E1F0;
// 0..256 is the contract; the others must give every level the definition's result too.
constexpr int32_t kOpacities[] = {0, 1, 128, 255, 256, -1, 257, 300, 100000};
constexpr int kMaskDensities[] = {0, 50, 100};  // percent of nonzero mask bytes
// 1000 ends, at both vector widths, on a short run of pairs after whole runs of 16 (the
// order i686 works coverage in), and at AVX2 on one pair of 128-bit registers after them.
constexpr int32_t kCounts[] = {1, 7, 8, 9, 15, 64, 259, 1000};

struct MergeRows {
    std::vector<Pixel32> lower, upper;
    std::vector<uint8_t> mask;
};

// Bytes that favour the ends of their range, where the formulas change branch.
int EdgeBiasedByte(std::mt19937& random) {
    const int pick = int(random() % 8);
    if (pick == 0) return 0;
    if (pick == 1) return 255;
    return int(random() % 256);
}

MergeRows RandomRows(int32_t count, int density, std::mt19937& random) {
    MergeRows rows;
    for (int32_t i = 0; i < count; ++i) {
        const int alpha =
            random() % 4 == 0 ? int(random() % 256) : testing::kEdgeBytes[random() % 6];
        rows.lower.push_back(MakePixel(EdgeBiasedByte(random), EdgeBiasedByte(random),
                                       EdgeBiasedByte(random), alpha));
        rows.upper.push_back(MakePixel(EdgeBiasedByte(random), EdgeBiasedByte(random),
                                       EdgeBiasedByte(random), int(random() % 256)));
        rows.mask.push_back(testing::RandomMaskByte(random, density));
    }
    return rows;
}

// The merged row with guard pixels after it; in place means out is the lower row itself.
std::vector<Pixel32> Merge(const MergeExport& merge, const MergeRows& rows, int32_t opacity,
                           bool inPlace) {
    const int32_t count = int32_t(rows.lower.size());
    std::vector<Pixel32> out(count + kGuardPixels, kGuard);
    const std::vector<Pixel32> upper = rows.upper;
    if (inPlace) {
        std::copy(rows.lower.begin(), rows.lower.end(), out.begin());
        EXPECT_EQ(merge.run(out.data(), upper.data(), count, rows.mask.data(), out.data(), opacity),
                  0);
    } else {
        EXPECT_EQ(merge.run(rows.lower.data(), upper.data(), count, rows.mask.data(), out.data(),
                            opacity),
                  0);
    }
    EXPECT_EQ(upper, rows.upper) << "the upper row is only read";
    return out;
}

std::vector<Pixel32> MergeAtLevel(SimdLevel level, const MergeExport& merge, const MergeRows& rows,
                                  int32_t opacity, bool inPlace) {
    const LevelGuard scoped(level);
    return Merge(merge, rows, opacity, inPlace);
}

using AgreementCase = std::tuple<MergeExport, SimdLevel>;

class MergeAgreement : public ::testing::TestWithParam<AgreementCase> {
  protected:
    const MergeExport& merge() const { return std::get<0>(GetParam()); }
    SimdLevel level() const { return std::get<1>(GetParam()); }
};

TEST_P(MergeAgreement, MatchesTheScalarDefinitionOnRandomRows) {
    std::mt19937 random(20240601);
    for (int32_t count : kCounts) {
        for (int density : kMaskDensities) {
            const MergeRows rows = RandomRows(count, density, random);
            for (int32_t opacity : kOpacities) {
                SCOPED_TRACE(::testing::Message() << "count " << count << " density " << density
                                                  << " opacity " << opacity);
                const std::vector<Pixel32> expected =
                    MergeAtLevel(SimdLevel::kScalar, merge(), rows, opacity, false);
                const std::vector<Pixel32> separate =
                    MergeAtLevel(level(), merge(), rows, opacity, false);
                const std::vector<Pixel32> inPlace =
                    MergeAtLevel(level(), merge(), rows, opacity, true);
                EXPECT_EQ(separate, expected);  // guard pixels included
                EXPECT_EQ(inPlace, expected);
            }
        }
    }
}

TEST_P(MergeAgreement, IgnoresTheUpperAlpha) {
    std::mt19937 random(7);
    MergeRows rows = RandomRows(67, 100, random);
    for (int32_t opacity : kOpacities) {
        const std::vector<Pixel32> before = MergeAtLevel(level(), merge(), rows, opacity, false);
        MergeRows otherAlpha = rows;
        for (Pixel32& pixel : otherAlpha.upper) pixel ^= Pixel32(1 + random() % 255) << 24;
        EXPECT_EQ(MergeAtLevel(level(), merge(), otherAlpha, opacity, false), before)
            << "opacity " << opacity;
    }
}

TEST_P(MergeAgreement, LeavesUncoveredPixelsAsTheyWere) {
    std::mt19937 random(11);
    const MergeRows rows = RandomRows(67, 50, random);
    const std::vector<Pixel32> out = MergeAtLevel(level(), merge(), rows, 256, false);
    for (size_t i = 0; i < rows.mask.size(); ++i) {
        if (rows.mask[i] == 0) {
            EXPECT_EQ(out[i], rows.lower[i]) << "pixel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryExportAndLevel, MergeAgreement,
                         ::testing::Combine(::testing::ValuesIn(MergeExports()),
                                            ::testing::ValuesIn(SupportedSimdLevels())),
                         [](const ::testing::TestParamInfo<AgreementCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    SimdLevelName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace quillon
