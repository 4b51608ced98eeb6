// The interference wave and wobble: their tables from fixed draws (draw order, wave ends, the
// amplitude limit, a generator that always yields 0), the displaced pixels, the repeated
// sample, progress, cancel and periods without a wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

#include "filter_index.h"
#include "geometry_test_support.h"
#include "random.h"
#include "wave_tables.h"

namespace {

using namespace geometry_test;

constexpr int32_t kWave = tamarind::kInterferenceWave;
constexpr int32_t kWobble = tamarind::kWobble;

std::vector<int32_t> AsVector(const plugin::WorkingBuffer<int32_t>& table) {
    return {table.begin(), table.end()};
}

std::vector<int32_t> WaveTable(std::vector<int32_t> draws, int32_t count, int32_t period) {
    ScriptedDraws scripted(std::move(draws));
    return AsVector(tamarind::BuildWaveTable(count, period));
}

std::vector<int32_t> WobbleTable(std::vector<int32_t> draws, int32_t count, int32_t period,
                                 int32_t limit) {
    ScriptedDraws scripted(std::move(draws));
    return AsVector(tamarind::BuildWobbleTable(count, period, limit));
}

// Draws r % p + 4 = L, r % L + 4 = A, r % L = j: {0, 1, 0} gives L 4, A 5, j 0; {4, 3, 0} with
// p = 48 gives L 8, A 7. After the script every draw is 0: L 4, A 4.
TEST(WaveTables, TheWorkedWaves) {
    EXPECT_EQ(WaveTable({0, 1, 0}, 10, 48), (std::vector<int32_t>{0, 5, 0, -5, 0, 0, 4, 0, -4, 0}));
    EXPECT_EQ(WaveTable({4, 3, 0}, 9, 48), (std::vector<int32_t>{0, 4, 7, 4, 0, -4, -7, -4, 0}));
    EXPECT_EQ(WobbleTable({0, 1, 0}, 8, 48, 5), (std::vector<int32_t>{0, 5, 0, -5, 0, 4, 0, -4}));
    EXPECT_EQ(WobbleTable({4, 3, 0}, 8, 48, 256),
              (std::vector<int32_t>{0, 4, 7, 4, 0, -4, -7, -4}));
}

TEST(WaveTables, AGeneratorThatAlwaysYieldsZero) {
    const std::vector<int32_t> wave = WaveTable({}, 15, 48);
    const std::vector<int32_t> wobble = WobbleTable({}, 12, 48, 48);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        EXPECT_EQ(wave[i], (std::vector<int32_t>{0, 4, 0, -4, 0})[i % 5]) << i;
    }
    for (std::size_t i = 0; i < wobble.size(); ++i) {
        EXPECT_EQ(wobble[i], (std::vector<int32_t>{0, 4, 0, -4})[i % 4]) << i;
    }
}

// Three draws for the first wave (length, amplitude, phase), two for each new one (length
// first, then amplitude); the first wave may start at any phase.
TEST(WaveTables, DrawOrderAndStartingPhase) {
    {
        ScriptedDraws scripted({0, 1, 0, 4, 3});
        EXPECT_EQ(AsVector(tamarind::BuildWaveTable(14, 48)),
                  (std::vector<int32_t>{0, 5, 0, -5, 0, 0, 4, 7, 4, 0, -4, -7, -4, 0}));
        EXPECT_EQ(scripted.Taken(), 5);
    }
    EXPECT_EQ(WaveTable({0, 1, 2}, 6, 48), (std::vector<int32_t>{0, -5, 0, 0, 4, 0}));
    EXPECT_EQ(WobbleTable({0, 1, 3}, 3, 48, 48), (std::vector<int32_t>{-5, 0, 4}));
    ScriptedDraws none({});
    tamarind::BuildWaveTable(0, 48);
    EXPECT_EQ(none.Taken(), 3);
}

// The limit applies to the first wave and every later one: A 7 becomes 4.
TEST(WaveTables, TheWobbleAmplitudeLimit) {
    EXPECT_EQ(WobbleTable({4, 3, 0, 4, 6}, 16, 48, 4),
              (std::vector<int32_t>{0, 2, 4, 2, 0, -2, -4, -2, 0, 2, 4, 2, 0, -2, -4, -2}));
    plugin::SeedRandom(12345);
    for (const int32_t period : {4, 48, 256}) {
        const std::vector<int32_t> table = AsVector(tamarind::BuildWobbleTable(5000, period, 4));
        EXPECT_LE(*std::max_element(table.begin(), table.end()), 4);
        EXPECT_GE(*std::min_element(table.begin(), table.end()), -4);
    }
}

// A wave's length L is 4..p + 3 and its amplitude 4..L + 3: with p = 4, at most 10.
TEST(WaveTables, AmplitudesStayWithinTheirWaveLength) {
    plugin::SeedRandom(99);
    const std::vector<int32_t> table = AsVector(tamarind::BuildWaveTable(20000, 4));
    EXPECT_LE(*std::max_element(table.begin(), table.end()), 10);
    EXPECT_GE(*std::min_element(table.begin(), table.end()), -10);
}

// A table entry by entry, each from the runtime's own sine.
std::vector<int32_t> TableOnItsOwn(int32_t count, int32_t period, bool endsOnLastPhase,
                                   int32_t amplitudeLimit) {
    constexpr double kPi = 3.1415926535;
    int32_t length = 0, amplitude = 0;
    const auto start = [&] {
        length = plugin::NextRandom() % period + 4;
        amplitude = std::min(plugin::NextRandom() % length + 4, amplitudeLimit);
    };
    start();
    int32_t phase = plugin::NextRandom() % length;
    std::vector<int32_t> table;
    for (int32_t i = 0; i < count; ++i) {
        if (endsOnLastPhase ? phase > length : phase >= length) {
            start();
            phase = 0;
        }
        table.push_back(int32_t(amplitude * std::sin(2 * phase * kPi / length)));
        ++phase;
    }
    return table;
}

// Every entry as the runtime's sine gives it, on seeded draws: periods within the kept lengths
// and beyond them, and wobble limits that cut amplitudes or turn them below zero. The peaks
// and zeros of the ten-decimal pi land within a hair of whole values, where the runtime decides.
TEST(WaveTables, AgreeWithTheRuntimesSineEntryByEntry) {
    constexpr int32_t kCount = 20000;
    for (const int32_t period : {1, 4, 48, 256, 400}) {
        plugin::SeedRandom(uint32_t(period));
        const std::vector<int32_t> wave = AsVector(tamarind::BuildWaveTable(kCount, period));
        plugin::SeedRandom(uint32_t(period));
        EXPECT_EQ(wave, TableOnItsOwn(kCount, period, true, INT32_MAX)) << period;
        for (const int32_t limit : {256, 4, -7, INT32_MIN + 1}) {
            plugin::SeedRandom(uint32_t(period));
            const std::vector<int32_t> wobble =
                AsVector(tamarind::BuildWobbleTable(kCount, period, limit));
            plugin::SeedRandom(uint32_t(period));
            EXPECT_EQ(wobble, TableOnItsOwn(kCount, period, false, limit))
                << period << " " << limit;
        }
    }
}

// Wobble with the zero generator: T = 0, 4, 0, -4, ... Column 0 keeps its pixels; column 1
// shows the pixel 4 left and 4 up, column 3 the pixel 4 right and 4 down.
TEST(Wobble, ColumnsMoveDiagonallyByTheirEntry) {
    HostImage image(12, 10);
    Fill(image, PositionPixel);
    ScriptedDraws zeros({});
    RunFilter(kWobble, image, {48, 48});
    for (int32_t y = 0; y < 10; ++y) {
        EXPECT_EQ(image.At(0, y), PositionPixel(0, y));
        EXPECT_EQ(image.At(4, y), PositionPixel(4, y));
    }
    EXPECT_EQ(image.At(5, 6), PositionPixel(1, 2));
    EXPECT_EQ(image.At(3, 1), PositionPixel(7, 5));
    // Sources outside repeat the last pixel read in scan order: (1, 0) the one just read at
    // (0, 0), (3, 9) the one read for (2, 9).
    EXPECT_EQ(image.At(1, 0), PositionPixel(0, 0));
    EXPECT_EQ(image.At(3, 9), PositionPixel(2, 9));
    EXPECT_EQ(image.At(5, 2), PositionPixel(4, 2));
}

// A limit far below zero is the amplitude of every wave: from the zero generator T = 0, -2^31 + 2,
// 0, 2^31 - 2, ..., whose sources lie beyond 32 bits (so outside) and repeat the last read. The
// lowest limit would need displacements of 2^31 and leaves the image as it was.
TEST(Wobble, AmplitudeLimitsFarBelowZero) {
    HostImage image(12, 10);
    Fill(image, PositionPixel);
    ScriptedDraws zeros({});
    RunFilter(kWobble, image, {48, -INT32_MAX});
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            EXPECT_EQ(image.At(x, y), PositionPixel(x - x % 2, y)) << x << ", " << y;
        }
    }
    HostImage lowest(12, 10);
    Fill(lowest, PositionPixel);
    RunFilter(kWobble, lowest, {48, INT32_MIN});
    EXPECT_TRUE(lowest.UnchangedButModified());
}

// Until the first read inside the image, a pixel keeps its own value. Draws {0, 0, 1}: the
// first wave starts at phase 1, so T[0] = 4 and the top left source lies outside.
TEST(Wobble, PixelsBeforeTheFirstReadKeepTheirOwnValue) {
    HostImage image(8, 6);
    Fill(image, PositionPixel);
    ScriptedDraws draws({0, 0, 1});
    RunFilter(kWobble, image, {48, 48});
    // T = 4, 0, -4, 0, 4, 0, -4, 0: (0, 0) keeps itself, (1, 0) reads itself, (2, 0) reads (6, 4).
    EXPECT_EQ(image.At(0, 0), PositionPixel(0, 0));
    EXPECT_EQ(image.At(1, 0), PositionPixel(1, 0));
    EXPECT_EQ(image.At(2, 0), PositionPixel(6, 4));
    EXPECT_EQ(image.At(4, 0), PositionPixel(3, 0));  // repeats (3, 0)
    EXPECT_EQ(image.At(0, 1), PositionPixel(7, 0));  // repeats the row above's last read
}

// Tx = Ty = 0, 4, 0, -4, 0, 0, 4, 0, -4, 0 from the zero generator (Tx drawn before Ty).
TEST(InterferenceWave, ColumnsShiftSidewaysAndRowsUpOrDown) {
    HostImage image(10, 10);
    Fill(image, PositionPixel);
    ScriptedDraws zeros({});
    RunFilter(kWave, image, {48});
    EXPECT_EQ(zeros.Taken(), 3 + 2 + 3 + 2);
    EXPECT_EQ(image.At(0, 0), PositionPixel(0, 0));
    EXPECT_EQ(image.At(3, 0), PositionPixel(7, 0));
    EXPECT_EQ(image.At(1, 0), PositionPixel(0, 0));  // (-3, 0) is outside: repeats (0, 0)
    EXPECT_EQ(image.At(3, 3), PositionPixel(7, 7));
    EXPECT_EQ(image.At(6, 6), PositionPixel(2, 2));
    // Every source of row 1 lies 3 rows above the image: the row repeats row 0's last read.
    EXPECT_EQ(Row(image, 1), std::vector<Pixel32>(10, PositionPixel(9, 0)));
}

// Draws {4, 3, 0} give Tx = 0, 4, 7, 4, 0, -4, -7, -4, 0 (one wave of length 8); Ty comes from
// the zeros after them: 0, 4, 0, -4, 0.
TEST(InterferenceWave, TheColumnTableIsDrawnBeforeTheRowTable) {
    HostImage image(9, 5);
    Fill(image, PositionPixel);
    ScriptedDraws draws({4, 3, 0});
    RunFilter(kWave, image, {48});
    EXPECT_EQ(draws.Taken(), 6);
    const Pixel32 p00 = PositionPixel(0, 0), p40 = PositionPixel(4, 0);
    EXPECT_EQ(Row(image, 0),
              (std::vector<Pixel32>{p00, p00, p00, p00, p40, p40, p40, p40, PositionPixel(8, 0)}));
    // Ty[3] = -4 puts every source of row 3 below the image: it repeats row 2's last read.
    EXPECT_EQ(Row(image, 3), std::vector<Pixel32>(9, PositionPixel(8, 2)));
}

// Each pixel read on its own as GetPixel reads it, the sample repeated where the source lies
// outside; sourceAt(x, y) gives the source position. The filters read most of each row
// without a test per pixel, so sizes and periods put the rows and columns whose sources leave
// the image at both edges, and at the wobble's small period inside the image too.
using PixelAt = std::function<Pixel32(int32_t x, int32_t y)>;

std::vector<Pixel32> DisplacedOneByOne(
    int32_t width, int32_t height, const PixelAt& pixelAt,
    const std::function<std::pair<int32_t, int32_t>(int32_t x, int32_t y)>& sourceAt) {
    std::vector<Pixel32> result;
    bool taken = false;
    Pixel32 sample = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto [sx, sy] = sourceAt(x, y);
            if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
                sample = pixelAt(sx, sy);
                taken = true;
            }
            result.push_back(taken ? sample : pixelAt(x, y));
        }
    }
    return result;
}

std::vector<Pixel32> Pixels(int32_t width, int32_t height, const PixelAt& pixelAt) {
    std::vector<Pixel32> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) pixels.push_back(pixelAt(x, y));
    }
    return pixels;
}

TEST(Waves, AgreeWithEveryPixelReadOnItsOwn) {
    for (const auto& [width, height, period] : {std::tuple{90, 70, 48}, {41, 37, 4}, {7, 60, 20}}) {
        HostImage wave(width, height), wobble(width, height), unevenWobble(width, height);
        for (HostImage* image : {&wave, &wobble, &unevenWobble}) FillNoise(*image, 3);
        // A row table whose rows are not evenly spaced: the second and third rows swapped.
        SurfaceRecord* const uneven = unevenWobble.Record();
        std::vector<uint32_t*> unevenRows(uneven->rows, uneven->rows + height);
        std::swap(unevenRows[1], unevenRows[2]);
        uneven->rows = unevenRows.data();
        const PixelAt waveAt = [&](int32_t x, int32_t y) { return wave.At(x, y); };
        const PixelAt unevenAt = [&](int32_t x, int32_t y) { return unevenRows[y][x]; };

        plugin::SeedRandom(width);
        const std::vector<int32_t> across = AsVector(tamarind::BuildWaveTable(width, period));
        const std::vector<int32_t> down = AsVector(tamarind::BuildWaveTable(height, period));
        const std::vector<int32_t> lags = AsVector(tamarind::BuildWobbleTable(width, period, 30));
        const std::vector<Pixel32> expectedWave =
            DisplacedOneByOne(width, height, waveAt, [&](int32_t x, int32_t y) {
                return std::pair{x - across[x], y - down[y]};
            });
        const auto wobbleSource = [&](int32_t x, int32_t y) {
            return std::pair{x - lags[x], y - lags[x]};
        };
        const std::vector<Pixel32> expectedWobble = DisplacedOneByOne(
            width, height, [&](int32_t x, int32_t y) { return wobble.At(x, y); }, wobbleSource);
        const std::vector<Pixel32> expectedUneven =
            DisplacedOneByOne(width, height, unevenAt, wobbleSource);
        plugin::SeedRandom(width);
        RunFilter(kWave, wave, {period});
        EXPECT_EQ(wave.Pixels(), expectedWave) << width << "x" << height;
        // The wobble's table is the third one drawn above.
        for (HostImage* image : {&wobble, &unevenWobble}) {
            plugin::SeedRandom(width);
            tamarind::BuildWaveTable(width, period);
            tamarind::BuildWaveTable(height, period);
            RunFilter(kWobble, *image, {period, 30});
        }
        EXPECT_EQ(wobble.Pixels(), expectedWobble) << width << "x" << height;
        EXPECT_EQ(Pixels(width, height, unevenAt), expectedUneven) << width << "x" << height;
    }
}

class WavesProgress : public ::testing::TestWithParam<int32_t> {};

TEST_P(WavesProgress, ReportEachRowAndACancelLeavesTheImageUnchanged) {
    HostImage image(5, 4);
    FillNoise(image, 21);
    ScriptedDraws zeros({});
    EXPECT_EQ(RunReporting(GetParam(), image, {48, 48}, 3), (std::vector<int32_t>{0, 25, 50, 75}));
    EXPECT_TRUE(image.UnchangedButModified());
    EXPECT_EQ(RunReporting(GetParam(), image, {48, 48}), (std::vector<int32_t>{0, 25, 50, 75}));
    EXPECT_FALSE(image.UnchangedButModified());
}

// r() % 0 has no answer: a period below 1 draws nothing and changes nothing.
TEST_P(WavesProgress, APeriodBelowOneChangesNothing) {
    for (const int32_t period : {0, -5}) {
        HostImage image(6, 6);
        FillNoise(image, 22);
        ScriptedDraws zeros({});
        EXPECT_TRUE(RunReporting(GetParam(), image, {period, 48}).empty());
        EXPECT_TRUE(image.UnchangedButModified());
        EXPECT_EQ(zeros.Taken(), 0);
    }
}

// The tables are drawn before the image is looked at: an image without pixels still takes at
// least three draws per table, so the generator moves on as it would for any image.
TEST_P(WavesProgress, AnImageWithoutPixelsStillDrawsItsTables) {
    HostImage image(4, 3, 0x12345678);
    image.Record()->bits = nullptr;
    ScriptedDraws zeros({});
    EXPECT_TRUE(RunReporting(GetParam(), image, {48, 48}).empty());
    EXPECT_GE(zeros.Taken(), GetParam() == kWave ? 6 : 3);
    EXPECT_EQ(image.Pixels(), std::vector<Pixel32>(12, 0x12345678));
    EXPECT_EQ(image.Record()->dirtyRight, -1);
}

// A single pixel displaced by 4 reads nothing and keeps its own value; one displaced by 0
// reads itself.
TEST_P(WavesProgress, ASinglePixelStaysAsItWas) {
    for (const std::vector<int32_t>& draws : {std::vector<int32_t>{0, 0, 1}, {}}) {
        HostImage image(1, 1, MakePixel(1, 2, 3, 4));
        ScriptedDraws scripted(draws);
        EXPECT_EQ(RunReporting(GetParam(), image, {48, 48}), std::vector<int32_t>{0});
        EXPECT_EQ(image.At(0, 0), MakePixel(1, 2, 3, 4));
        EXPECT_EQ(image.Record()->dirtyRight, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, WavesProgress, ::testing::Values(kWave, kWobble),
                         [](const auto& info) {
                             return info.param == kWave ? "InterferenceWave" : "Wobble";
                         });

// The interference wave takes the period alone; the wobble needs both values.
TEST(WavesDispatch, TheInterferenceWaveRunsWithOneValueTheWobbleDoesNot) {
    HostImage wave(6, 6), wobble(6, 6);
    Fill(wave, PositionPixel);
    Fill(wobble, PositionPixel);
    ScriptedDraws zeros({});
    RunFilter(kWave, wave, {48});
    RunFilter(kWobble, wobble, {48});
    EXPECT_FALSE(wave.UnchangedButModified());
    EXPECT_TRUE(wobble.UnchangedButModified());
}

}  // namespace
