// The composite kernels work through the row in chunks; a pixel's result must not depend on
// where the chunks fall. Each pixel is checked against its own definition (the mode's colour
// with the source's alpha, then the Normal mix) on rows whose lengths straddle the chunk size.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "blend_arithmetic.h"
#include "kernel_rows.h"
#include "level_guard.h"
#include "mmx_composite.h"
#include "quillon.h"

namespace quillon {
namespace {

struct CompositeCase {
    const char* name;
    QuillonRowBlend run;
    Pixel32 (*pixel)(Pixel32 destination, Pixel32 source, const int32_t* table);
};

template <class Mode>
Pixel32 DefinedPixel(Pixel32 destination, Pixel32 source, const int32_t* table) {
    const Pixel32 colour = ColourWithAlpha(BlendedColour<Mode>(destination, source), source);
    return MmxDirectPixel<mmx::Normal>(destination, colour, table[AlphaOf(source)]);
}

const CompositeCase kComposites[] = {
    {"MMX_DivideBlend", MMX_DivideBlend, DefinedPixel<modes::Divide>},
    {"MMX_ColorBlend", MMX_ColorBlend, DefinedPixel<modes::Color>},
    {"MMX_HueBlend", MMX_HueBlend, DefinedPixel<modes::Hue>},
    {"MMX_SaturationBlend", MMX_SaturationBlend, DefinedPixel<modes::Saturation>},
    {"MMX_ValueBlend", MMX_ValueBlend, DefinedPixel<modes::Value>},
    {"MMX_DeepenBlend", MMX_DeepenBlend, DefinedPixel<modes::Deepen>},
    {"MMX_LightenBlend", MMX_LightenBlend, DefinedPixel<mmx::LightenSourceOnTie>},
};

constexpr int32_t kChunk = kCompositeChunkPixels;
constexpr int32_t kCounts[] = {kChunk - 1,     kChunk,         kChunk + 1, kChunk + 2,
                               2 * kChunk - 1, 2 * kChunk + 7, 3 * kChunk};

class CompositeChunks : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeChunks, EveryPixelIsItsDefinitionWhereverTheChunksFall) {
    const CompositeCase& kernel = GetParam();
    testing::LevelGuard restore;
    testing::EdgeBiasedRows maker(4242, testing::EdgeBiasedRows::kBlendSuiteStyle);
    const std::vector<int32_t> table = maker.OpacityTable();
    for (int32_t count : kCounts) {
        const auto destination = maker.Row(count), source = maker.Row(count);
        for (SimdLevel level : SupportedSimdLevels()) {
            for (bool inPlace : {false, true}) {
                SCOPED_TRACE(::testing::Message() << SimdLevelName(level) << ", count " << count
                                                  << (inPlace ? ", in place" : ""));
                ForceSimdLevelForTesting(level);
                testing::GuardedRow row(destination);
                kernel.run(row.data(), inPlace ? row.data() : source.data(), count, table.data());
                ASSERT_TRUE(row.GuardsIntact());
                const auto& from = inPlace ? destination : source;
                const std::vector<uint32_t> out = row.Pixels();
                for (int32_t i = 0; i < count; ++i) {
                    ASSERT_EQ(out[i], kernel.pixel(destination[i], from[i], table.data()))
                        << "pixel " << i;
                }
            }
        }
    }
}

// Nothing is shared between calls, so threads compositing their own rows at once each get what a
// lone call gives.
TEST_P(CompositeChunks, ThreadsCompositingAtOnceEachGetTheirOwnRow) {
    const CompositeCase& kernel = GetParam();
    constexpr int kThreads = 4;
    constexpr int32_t kCount = 4 * kChunk + 3;
    testing::EdgeBiasedRows maker(77, testing::EdgeBiasedRows::kBlendSuiteStyle);
    const std::vector<int32_t> table = maker.OpacityTable();
    std::vector<std::vector<uint32_t>> destinations, sources, expected;
    for (int t = 0; t < kThreads; ++t) {
        destinations.push_back(maker.Row(kCount));
        sources.push_back(maker.Row(kCount));
        expected.push_back(destinations[t]);
        kernel.run(expected[t].data(), sources[t].data(), kCount, table.data());
    }
    std::vector<std::vector<uint32_t>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                results[t] = destinations[t];
                kernel.run(results[t].data(), sources[t].data(), kCount, table.data());
                if (results[t] != expected[t]) return;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(results[t], expected[t]) << "thread " << t;
}

INSTANTIATE_TEST_SUITE_P(EveryCompositeKernel, CompositeChunks, ::testing::ValuesIn(kComposites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
