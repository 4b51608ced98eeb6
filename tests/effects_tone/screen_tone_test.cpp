// The tone filter on a Filter folder of its own (through the host-folder seam, in a folder no
// other test or the demo uses): one band, two bands with and without dither, tiling, the
// luminance, pattern alpha, progress and cancel, and every refusal leaving the image as lent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "allocation.h"
#include "bmp_builder.h"
#include "callback_recorder.h"
#include "filter_index.h"
#include "filters.h"
#include "host_image.h"
#include "pixel.h"
#include "platform.h"
#include "plugin_api.h"
#include "progress.h"

namespace {

namespace fs = std::filesystem;
using plugin::MakePixel;
using plugin::Pixel32;
using plugin_test::HostImage;
using tone_test::MakeBmp;

constexpr Pixel32 kA = 0xFF0000AA;
constexpr Pixel32 kB = 0x4000BB00;  // translucent: the result takes the pattern's alpha

// A one-pixel 32-bit pattern.
std::vector<uint8_t> Solid(Pixel32 pixel) {
    return MakeBmp({1, 1, 32}, [pixel](int32_t, int32_t) { return pixel; });
}

std::vector<uint8_t> Cut(std::vector<uint8_t> file) {
    file.pop_back();
    return file;
}

std::string ToneName() {
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, tamarind::kScreenTone);
    return name;
}

class ScreenTone : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetHostExecutableFolderForTesting("");
        root_ = fs::path(platform::HostExecutableFolder()) / "effects_tone_host";
        fs::remove_all(root_);
        fs::create_directories(root_ / "Filter");
        platform::SetHostExecutableFolderForTesting(root_.string());
        plugin_test::callbackLog = {};
        dibs_ = platform::LiveDibCount();
    }
    void TearDown() override {
        EXPECT_EQ(platform::LiveDibCount(), dibs_);  // every pattern freed
        platform::SetHostExecutableFolderForTesting("");
        fs::remove_all(root_);
    }

    // Writes a file under the host folder ("Filter/..." for the filter's own files).
    void Write(const std::string& name, const std::string& bytes) {
        const fs::path path = root_ / fs::path(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    void Define(const std::string& text) { Write("Filter/tone_def.txt", text); }
    // The two-band definition of 0..127 -> a.bmp (kA), 128..255 -> b.bmp (kB).
    void TwoBands() {
        Define("bands=2\n128,a.bmp\n256,b.bmp\n");
        Write("Filter/a.bmp", Solid(kA));
        Write("Filter/b.bmp", Solid(kB));
    }

    // The filter's own answer, on the host image attached as Execute attaches it.
    static int32_t Run(HostImage& host, bool dither) {
        plugin::Surface surface;
        surface.Attach(host.Record());
        const int32_t result = tamarind::ScreenTone(surface, dither, 8);
        surface.Detach();
        return result;
    }
    // Through the plug-in with a recording callback.
    static void Process(HostImage& host, int32_t dither) {
        const int32_t values[] = {dither, 8};
        ProcessFilter(ToneName().c_str(), host.Record(), 2, values, plugin_test::RecordingCallback);
    }

    fs::path root_;
    int32_t dibs_ = 0;
};

Pixel32 Grey(int value, int alpha = 255) {
    return MakePixel(value, value, value, alpha);
}

TEST_F(ScreenTone, OneBandGivesEveryPixelPatternZero) {
    Define("bands=1\n256,a.bmp\n");
    Write("Filter/a.bmp", Solid(kA));
    for (const bool dither : {false, true}) {
        HostImage host(6, 3);
        for (int32_t x = 0; x < 6; ++x) {
            for (int32_t y = 0; y < 3; ++y) host.At(x, y) = Grey(x * 50, 0);
        }
        EXPECT_EQ(Run(host, dither), 0);
        EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(18, kA)) << dither;
    }
}

TEST_F(ScreenTone, TwoBandsSplitAt128WithoutDither) {
    TwoBands();
    HostImage dark(4, 3, Grey(127)), light(4, 3, Grey(128));
    EXPECT_EQ(Run(dark, false), 0);
    EXPECT_EQ(Run(light, false), 0);
    EXPECT_EQ(dark.Pixels(), std::vector<Pixel32>(12, kA));
    EXPECT_EQ(light.Pixels(), std::vector<Pixel32>(12, kB));
    EXPECT_EQ(light.Record()->dirtyRight, 3);
    EXPECT_EQ(light.Record()->dirtyBottom, 2);
}

TEST_F(ScreenTone, DitherSpreadsTheErrorOfGrey127IntoBothPatterns) {
    // (0, 0): 127 takes A and leaves 127 - 0; (1, 0) gets 127 x 7 / 48 = 18.52: 145 takes B and
    // leaves 145 - 255 = -110; (2, 0) gets 127 x 5 / 48 - 110 x 7 / 48 = -2.81: 124 takes A.
    TwoBands();
    HostImage host(16, 8, Grey(127));
    EXPECT_EQ(Run(host, true), 0);
    const std::vector<Pixel32> pixels = host.Pixels();
    EXPECT_EQ(pixels[0], kA);
    EXPECT_EQ(pixels[1], kB);
    EXPECT_EQ(pixels[2], kA);
    const auto as = std::count(pixels.begin(), pixels.end(), kA);
    const auto bs = std::count(pixels.begin(), pixels.end(), kB);
    EXPECT_EQ(as + bs, 128);
    EXPECT_GT(as, 48);
    EXPECT_GT(bs, 48);
}

// The spread taken cell by cell as the filter is defined, on noise over five bands: every
// pixel's band follows from all the errors before it, so one share added to a wrong cell, in
// a wrong order or with another rounding shows up in the bands after it, the row's two last
// columns and the guard cells' neighbours included.
TEST_F(ScreenTone, DitheredNoiseTakesTheBandsOfTheSpreadCellByCell) {
    constexpr int32_t kEnds[5] = {40, 90, 150, 200, 256};
    const Pixel32 colours[5] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
    Define("bands=5\n40,p0.bmp\n90,p1.bmp\n150,p2.bmp\n200,p3.bmp\n256,p4.bmp\n");
    for (int32_t band = 0; band < 5; ++band) {
        Write(std::string("Filter/p") + char('0' + band) + ".bmp", Solid(colours[band]));
    }
    int32_t bandOf[256], level[256];
    for (int32_t band = 0, start = 0; band < 5; start = kEnds[band++]) {
        for (int32_t g = start; g < kEnds[band]; ++g) {
            bandOf[g] = band;
            level[g] = band == 0 ? 0 : band == 4 ? 255 : (start + kEnds[band]) / 2;
        }
    }
    for (const int32_t width : {1, 2, 5, 37}) {
        constexpr int32_t kHeight = 7;
        HostImage host(width, kHeight);
        uint32_t seed = 12345u + uint32_t(width);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                host.At(x, y) = seed;
            }
        }
        const std::vector<Pixel32> sources = host.Pixels();
        std::vector<std::vector<float>> ring(3, std::vector<float>(std::size_t(width) + 4, 0.0f));
        std::vector<Pixel32> expected;
        for (int32_t y = 0; y < kHeight; ++y) {
            std::vector<float>&current = ring[y % 3], &next = ring[(y + 1) % 3],
            &after = ring[(y + 2) % 3];
            for (int32_t x = 0; x < width; ++x) {
                const Pixel32 pixel = sources[std::size_t(y) * width + x];
                const int32_t luminance =
                    int32_t(((pixel >> 16) & 255) * 0.212671 + ((pixel >> 8) & 255) * 0.71516 +
                            (pixel & 255) * 0.072169 + 0.5);
                const int32_t g = std::clamp(int32_t(luminance + double(current[x + 2])), 0, 255);
                expected.push_back(colours[bandOf[g]]);
                const int32_t error = g - level[g];
                const auto add = [error](float& cell, int32_t weight) {
                    cell = float(double(cell) + double(error) * weight / 48);
                };
                add(current[x + 3], 7);
                add(current[x + 4], 5);
                constexpr int32_t kNext[5] = {3, 5, 7, 5, 3}, kAfter[5] = {1, 3, 5, 3, 1};
                for (int32_t dx = 0; dx < 5; ++dx) {
                    add(next[x + dx], kNext[dx]);
                    add(after[x + dx], kAfter[dx]);
                }
            }
            std::fill(current.begin(), current.end(), 0.0f);
        }
        EXPECT_EQ(Run(host, true), 0);
        EXPECT_EQ(host.Pixels(), expected) << width;
    }
}

TEST_F(ScreenTone, AnEndOf300CoversTheRestOfTheScale) {
    Define("bands=2\n128,a.bmp\n300,b.bmp\n");
    Write("Filter/a.bmp", Solid(kA));
    Write("Filter/b.bmp", Solid(kB));
    HostImage host(2, 1, Grey(255));
    EXPECT_EQ(Run(host, false), 0);
    EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(2, kB));
}

TEST_F(ScreenTone, PatternsTileFromTheTopLeftCorner) {
    Define("bands=1\n256,tiles/four.bmp\n");
    const auto tile = [](int32_t x, int32_t y) { return MakePixel(x * 10, y * 10, 7, 0); };
    Write("Filter/tiles/four.bmp", MakeBmp({4, 4, 24}, tile));
    HostImage host(9, 6, Grey(90));
    EXPECT_EQ(Run(host, false), 0);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            EXPECT_EQ(host.At(x, y), tile(x % 4, y % 4) | 0xFF000000) << x << "," << y;
        }
    }
}

// Bands of different pattern sizes taking turns in runs shorter and longer than either
// pattern: each pixel still takes its own band's tile at (x mod width, y mod height).
TEST_F(ScreenTone, BandsTakingTurnsEachTileFromTheTopLeftCorner) {
    Define("bands=2\n128,three.bmp\n256,five.bmp\n");
    const auto three = [](int32_t x, int32_t y) { return MakePixel(x * 10, y * 10, 1, 0); };
    const auto five = [](int32_t x, int32_t y) { return MakePixel(x * 10, y * 10, 2, 0); };
    Write("Filter/three.bmp", MakeBmp({3, 2, 24}, three));
    Write("Filter/five.bmp", MakeBmp({5, 3, 24}, five));
    HostImage host(41, 7);
    uint32_t state = 12345;
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 41;) {
            state = state * 1103515245u + 12345u;
            const int32_t run = 1 + int32_t(state >> 16) % 12;
            const Pixel32 grey = Grey((state >> 8) & 1 ? 200 : 40);
            for (int32_t end = std::min(41, x + run); x < end; ++x) host.At(x, y) = grey;
        }
    }
    const std::vector<Pixel32> lent = host.Pixels();
    EXPECT_EQ(Run(host, false), 0);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const Pixel32 expected = lent[std::size_t(y) * 41 + x] == Grey(40) ? three(x % 3, y % 2)
                                                                               : five(x % 5, y % 3);
            EXPECT_EQ(host.At(x, y), expected | 0xFF000000) << x << "," << y;
        }
    }
}

// A record with pixel memory but no bitmap has no image to read or write: nothing changes,
// with or without dither.
TEST_F(ScreenTone, AnImageWithoutABitmapIsLeftAsLent) {
    TwoBands();
    for (const bool dither : {false, true}) {
        HostImage host(5, 3, Grey(127));
        host.Record()->bitmap = nullptr;
        const SurfaceRecord lent = *host.Record();
        EXPECT_EQ(Run(host, dither), 0);
        EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(15, Grey(127))) << dither;
        EXPECT_EQ(host.Record()->dirtyRight, lent.dirtyRight) << dither;
        EXPECT_EQ(host.Record()->dirtyBottom, lent.dirtyBottom) << dither;
    }
}

TEST_F(ScreenTone, LuminanceWeighsRedGreenAndBlue) {
    Write("Filter/a.bmp", Solid(kA));
    Write("Filter/b.bmp", Solid(kB));
    const struct {
        Pixel32 source;
        int luminance;
    } kCases[] = {
        {Grey(127), 127},
        {Grey(128), 128},
        {Grey(255), 255},
        {Grey(0, 0), 0},
        {MakePixel(0, 0, 255, 255), 54},  // red 54.73
        {MakePixel(0, 255, 0, 255), 182},
        {MakePixel(255, 0, 0, 255), 18},
        {MakePixel(10, 200, 30, 255), 150},  // 6.38 + 143.03 + 0.72 + 0.5
    };
    for (const auto& c : kCases) {
        // Only the value c.luminance takes the middle band, b.bmp.
        const int l = c.luminance;
        Define("bands=3\n" + std::to_string(l) + ",a.bmp\n" + std::to_string(l + 1) +
               ",b.bmp\n256,a.bmp\n");
        HostImage host(1, 1, c.source);
        EXPECT_EQ(Run(host, false), 0);
        EXPECT_EQ(host.At(0, 0), kB) << std::hex << c.source;
    }
}

TEST_F(ScreenTone, ReportsEachRowAndACancelLeavesTheImageAsLent) {
    TwoBands();
    HostImage host(5, 3, Grey(200));
    Process(host, 0);
    EXPECT_EQ(plugin_test::ReportedPercents(), (std::vector<int32_t>{0, 33, 66}));
    EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(15, kB));
    for (const int32_t cancelAt : {0, 2}) {
        HostImage cancelled(5, 3, Grey(200));
        plugin_test::callbackLog = {{}, cancelAt};
        Process(cancelled, 0);
        EXPECT_TRUE(cancelled.UnchangedButModified()) << cancelAt;
        plugin::Surface surface;
        surface.Attach(cancelled.Record());
        plugin_test::callbackLog = {{}, cancelAt};
        {
            plugin::CurrentCallbackScope scope(plugin_test::RecordingCallback);
            EXPECT_EQ(tamarind::ScreenTone(surface, false, 8), -1);
        }
        surface.Detach();
    }
}

TEST_F(ScreenTone, WithoutADefinitionTheImageIsLeftAlone) {
    HostImage host(3, 2, Grey(60));
    EXPECT_EQ(Run(host, true), 0);
    Process(host, 1);
    EXPECT_TRUE(host.UnchangedButModified());
    EXPECT_TRUE(plugin_test::callbackLog.reports.empty());
}

TEST_F(ScreenTone, RefusedDefinitionsAndPatternsLeaveTheImageAsLent) {
    Write("Filter/a.bmp", Solid(kA));
    Write("outside.bmp", Solid(kB));  // beside the Filter folder, where no name may reach
    Write("Filter/short.bmp", Cut(Solid(kB)));
    const std::string outside = (root_ / "outside.bmp").string();
    const struct {
        const char* what;
        std::string definition;
    } kCases[] = {
        {"count 0", "bands=0\n"},
        {"count above 255", "bands=256\n256,a.bmp\n"},
        {"band line that does not parse", "bands=1\n256;a.bmp\n"},
        {"ends early", "bands=2\n128,a.bmp\n"},
        {"line too long", "bands=1\n256,a.bmp" + std::string(300, ' ') + "\n"},
        {"missing pattern", "bands=2\n128,a.bmp\n256,none.bmp\n"},
        {"damaged pattern", "bands=2\n128,a.bmp\n256,short.bmp\n"},
        {"name leaving the folder", "bands=2\n128,a.bmp\n256,../outside.bmp\n"},
        {"name leaving by backslash", "bands=2\n128,a.bmp\n256,sub\\..\\..\\outside.bmp\n"},
        {"absolute name", "bands=2\n128,a.bmp\n256," + outside + "\n"},
    };
    for (const auto& c : kCases) {
        Define(c.definition);
        HostImage host(3, 2, Grey(200));
        EXPECT_EQ(Run(host, false), -1) << c.what;
        Process(host, 0);
        EXPECT_TRUE(host.UnchangedButModified()) << c.what;
    }
}

// An allocator that fails its call number failAt (0-based) and serves the rest.
int32_t allocations = 0;
int32_t failAt = -1;
void* FailingAt(std::size_t bytes) {
    return allocations++ == failAt ? nullptr : std::malloc(bytes == 0 ? 1 : bytes);
}

TEST_F(ScreenTone, AnAllocationFailingAnywhereLeavesTheImageAndFreesThePatterns) {
    TwoBands();
    for (failAt = 0;; ++failAt) {
        HostImage host(4, 2, Grey(30));
        allocations = 0;
        plugin::SetAllocatorForTesting(FailingAt);
        Process(host, 1);
        plugin::SetAllocatorForTesting(nullptr);
        EXPECT_EQ(platform::LiveDibCount(), dibs_) << failAt;
        if (allocations <= failAt) {  // nothing failed: the run went through
            EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(8, kA));
            break;
        }
        EXPECT_TRUE(host.UnchangedButModified()) << failAt;
    }
    EXPECT_GT(failAt, 3);
}

}  // namespace
