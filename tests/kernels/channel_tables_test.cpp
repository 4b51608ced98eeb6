// The channel tables hold exactly what their formulas give, for all 65 536 byte pairs, and
// the Softlight table does not take on the rounding mode of whoever is running when it is built.
#include "channel_tables.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "blend_arithmetic.h"
#include "sse_lane_modes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon {
namespace {

struct TabledFormula {
    std::string name;
    ChannelTable table;
    int (*channel)(int, int);
};

template <class Mode>
TabledFormula Shared(const char* name) {
    return {name, Mode::kTable, [](int d, int s) { return Mode::Channel(d, s); }};
}
template <class Mode>
std::vector<TabledFormula> PairAndTail(const char* name) {
    return {{std::string(name) + " pair", Mode::kPairTable,
             [](int d, int s) { return Mode::PairChannel(d, s); }},
            {std::string(name) + " tail", Mode::kTailTable,
             [](int d, int s) { return Mode::TailChannel(d, s); }}};
}

std::vector<TabledFormula> EveryTabledFormula() {
    std::vector<TabledFormula> formulas = {
        Shared<modes::Multiply>("multiply"),   Shared<modes::Screen>("screen"),
        Shared<modes::Divide>("divide"),       Shared<modes::Overlay>("overlay"),
        Shared<modes::Hardlight>("hardlight"), Shared<modes::ColorDodge>("dodge"),
        Shared<modes::ColorBurn>("burn"),      Shared<modes::Softlight>("softlight"),
    };
    for (auto&& pairAndTail :
         {PairAndTail<sse::Multiply>("sse multiply"), PairAndTail<sse::Screen>("sse screen"),
          PairAndTail<sse::Overlay2>("sse overlay2")}) {
        formulas.insert(formulas.end(), pairAndTail.begin(), pairAndTail.end());
    }
    return formulas;
}

int Mismatches(const TabledFormula& formula) {
    const uint8_t* entries = ChannelTableData(formula.table);
    int mismatches = 0;
    for (int d = 0; d < 256; ++d) {
        for (int s = 0; s < 256; ++s) mismatches += entries[d << 8 | s] != formula.channel(d, s);
    }
    return mismatches;
}

TEST(ChannelTables, EveryEntryIsItsFormula) {
    for (const TabledFormula& formula : EveryTabledFormula()) {
        EXPECT_EQ(Mismatches(formula), 0) << formula.name;
    }
}

TEST(ChannelTables, EachTableBelongsToOneFormula) {
    std::set<ChannelTable> tables;
    for (const TabledFormula& formula : EveryTabledFormula()) {
        EXPECT_TRUE(tables.insert(formula.table).second) << formula.name;
    }
    EXPECT_EQ(int(tables.size()), kChannelTableCount);
}

TEST(ChannelTables, PixelLookUpTakesEachChannelFromItsOwnPair) {
    const uint8_t* divide = ChannelTableData(ChannelTable::kDivide);
    const Pixel32 destination = MakePixel(10, 200, 255, 0x11);
    const Pixel32 source = MakePixel(0, 99, 254, 0xEE);
    EXPECT_EQ(TableColour(divide, destination, source),
              MakePixel(DivideChannel(10, 0), DivideChannel(200, 99), DivideChannel(255, 254), 0));
}

// The row form takes each pixel's look-up and kept bits at any count, into its own array or
// over either input (the look-ups then run after the pixel's inputs were overwritten).
TEST(ChannelTables, RowColoursAreThePixelLookUpsWhereverTheyAreWritten) {
    const uint8_t* softlight = ChannelTableData(ChannelTable::kSoftlight);
    std::mt19937 random(7);
    enum class Into { kOwnArray, kDestination, kSource };
    for (int count : {0, 1, 3, 4, 5, 8, 12, 127, 128, 129, 131, 260}) {
        for (uint32_t kept : {0u, kAlphaMask}) {
            for (Into into : {Into::kOwnArray, Into::kDestination, Into::kSource}) {
                std::vector<uint32_t> destination(count), source(count), own(count);
                for (int i = 0; i < count; ++i) destination[i] = random(), source[i] = random();
                std::vector<uint32_t> expected(count);
                for (int i = 0; i < count; ++i) {
                    expected[i] =
                        TableColour(softlight, destination[i], source[i]) | (source[i] & kept);
                }
                std::vector<uint32_t>& blended = into == Into::kDestination ? destination
                                                 : into == Into::kSource    ? source
                                                                            : own;
                TableColours(softlight, destination.data(), source.data(), blended.data(), count,
                             kept);
                EXPECT_EQ(blended, expected)
                    << count << " pixels, kept " << kept << ", into " << int(into);
            }
        }
    }
}

#if defined(__SSE2__)
// Softlight's doubles depend on the rounding mode: a host running rounded down or toward zero
// gets other results from the formula, yet the table built under its state is the
// round-to-nearest one. The build must not trap either when the host unmasks exceptions.
TEST(ChannelTables, SoftlightIsBuiltTheSameUnderAnyHostFloatingPointState) {
    const TabledFormula softlight = Shared<modes::Softlight>("softlight");
    const unsigned saved = _mm_getcsr();
    constexpr unsigned kRoundingModes[] = {_MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO};
    constexpr unsigned kTrapEverything = 0;
    constexpr unsigned kFlushAndDenormalsZero = 0x8040;
    int formulaMismatches = 0, tableMismatches = 0;
    for (unsigned rounding : kRoundingModes) {
        _mm_setcsr(rounding | _MM_MASK_MASK);
        formulaMismatches += Mismatches(softlight);
        _mm_setcsr(rounding | kTrapEverything | kFlushAndDenormalsZero);
        BuildChannelTables();
        _mm_setcsr(saved);
        tableMismatches += Mismatches(softlight);
    }
    EXPECT_GT(formulaMismatches, 0) << "the rounding mode no longer matters to the formula";
    EXPECT_EQ(tableMismatches, 0);
    EXPECT_EQ(_mm_getcsr(), saved);
}
#endif

}  // namespace
}  // namespace quillon
