// Worked values of the MMX family and the plain kernels. Each case fills a row of nine copies,
// so both the vector groups and the scalar tail compute it, at every level.
#include <gtest/gtest.h>

#include <vector>

#include "blend_arithmetic.h"
#include "level_guard.h"
#include "quillon.h"

namespace quillon {
namespace {

using RowFunction = void (*)(uint32_t*, const uint32_t*, int32_t, int32_t weight);

template <QuillonRowBlend kExport>
void WithTable(uint32_t* destination, const uint32_t* source, int32_t count, int32_t weight) {
    const std::vector<int32_t> table(256, weight);
    kExport(destination, source, count, table.data());
}

void ArgbWithWeight(uint32_t* destination, const uint32_t* source, int32_t count,
                    int32_t weight) {
    MMX_NormalBlend_ARGB(destination, source, count, weight);
}

struct WorkedCase {
    const char* what;
    RowFunction run;
    Pixel32 destination, source;
    int32_t weight;
    Pixel32 expected;
};

// Pixels are written (B, G, R, A).
const WorkedCase kCases[] = {
    {"normal mixes alpha like a colour lane, without bias", WithTable<MMX_NormalBlend>,
     MakePixel(0, 0, 0, 255), MakePixel(255, 255, 255, 128), 128, MakePixel(127, 127, 127, 191)},
    {"multiply white on white falls to 254", WithTable<MMX_MultiBlend>,
     MakePixel(255, 255, 255, 255), MakePixel(255, 255, 255, 255), 256,
     MakePixel(254, 254, 254, 254)},
    {"screen black on black rises to 1", WithTable<MMX_ScreenBlend>, MakePixel(0, 0, 0, 255),
     MakePixel(0, 0, 0, 255), 256, MakePixel(1, 1, 1, 255)},
    {"overlay white on black", WithTable<MMX_OverlayBlend>, MakePixel(0, 0, 0, 255),
     MakePixel(255, 255, 255, 255), 256, MakePixel(255, 255, 255, 255)},
    {"overlay black on white", WithTable<MMX_OverlayBlend>, MakePixel(255, 255, 255, 255),
     MakePixel(0, 0, 0, 255), 256, MakePixel(1, 1, 1, 255)},
    {"overlay grey on grey", WithTable<MMX_OverlayBlend>, MakePixel(128, 128, 128, 255),
     MakePixel(128, 128, 128, 255), 256, MakePixel(128, 128, 128, 255)},
    {"normal rounds colour lanes up", WithTable<MMX_NormalBlend>, MakePixel(0, 0, 0, 0),
     MakePixel(1, 1, 1, 1), 200, MakePixel(1, 1, 1, 0)},
    {"brighten has no bias", WithTable<MMX_BrightenBlend>, MakePixel(0, 0, 0, 0),
     MakePixel(1, 1, 1, 1), 200, MakePixel(0, 0, 0, 0)},
    {"the one-weight normal biases alpha too", ArgbWithWeight, MakePixel(0, 0, 0, 0),
     MakePixel(1, 1, 1, 1), 200, MakePixel(1, 1, 1, 1)},
    {"and", WithTable<MMX_AndBlend>, MakePixel(0xF0, 0, 0, 0), MakePixel(0x3C, 0, 0, 0), 128,
     MakePixel(144, 0, 0, 0)},
    {"add saturates", WithTable<MMX_AddBlend>, MakePixel(200, 100, 0, 255),
     MakePixel(100, 100, 100, 200), 256, MakePixel(255, 200, 100, 255)},
    {"subtract stops at 0", WithTable<MMX_SubtractBlend>, MakePixel(200, 100, 0, 255),
     MakePixel(100, 150, 100, 200), 256, MakePixel(100, 0, 0, 55)},
    {"deepen keeps the destination on equal sums", WithTable<MMX_DeepenBlend>,
     MakePixel(10, 20, 30, 255), MakePixel(30, 20, 10, 255), 256, MakePixel(10, 20, 30, 255)},
    {"lighten takes the source on equal sums", WithTable<MMX_LightenBlend>,
     MakePixel(10, 20, 30, 255), MakePixel(30, 20, 10, 255), 256, MakePixel(30, 20, 10, 255)},
    {"divide: over 0 saturates, over 255 stays, 0 stays 0; alpha becomes the source's",
     WithTable<MMX_DivideBlend>, MakePixel(200, 128, 0, 17), MakePixel(0, 255, 77, 99), 256,
     MakePixel(255, 128, 0, 99)},
    {"composite kernels move only alpha where the colour is kept", WithTable<MMX_DeepenBlend>,
     MakePixel(200, 200, 200, 0), MakePixel(1, 2, 3, 255), 128, MakePixel(200, 200, 200, 127)},
    {"plain kernels keep the destination's alpha", WithTable<HardlightBlend>,
     MakePixel(200, 10, 90, 33), MakePixel(126, 127, 255, 250), 256,
     MakePixel(196, 10, 255, 33)},
    {"plain overlay", WithTable<OverlayBlend>, MakePixel(127, 128, 0, 1),
     MakePixel(255, 0, 9, 2), 256, MakePixel(253, 3, 0, 1)},
};

TEST(MmxWorkedValues, EveryLevelGivesTheWorkedResult) {
    testing::LevelGuard guard;
    for (SimdLevel level : SupportedSimdLevels()) {
        ForceSimdLevelForTesting(level);
        for (const auto& k : kCases) {
            std::vector<uint32_t> destination(9, k.destination);
            const std::vector<uint32_t> source(9, k.source);
            k.run(destination.data(), source.data(), 9, k.weight);
            for (uint32_t pixel : destination) {
                EXPECT_EQ(pixel, k.expected) << k.what << " at " << SimdLevelName(level);
            }
        }
    }
}

}  // namespace
}  // namespace quillon
