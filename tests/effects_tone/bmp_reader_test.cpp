// The pattern reader: every bit count top row first, top-down files, padded rows, the white
// surface of bit counts it does not convert, and the refusal of damaged or hostile headers
// before anything is made.
#include "bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "bmp_builder.h"
#include "pixel.h"
#include "platform.h"

namespace {

using plugin::MakePixel;
using plugin::Pixel32;
using tone_test::BmpFile;
using tone_test::BmpHeader;
using tone_test::MakeBmp;
using tone_test::PackRows;

struct Decoded {
    int32_t result;
    plugin::SurfaceSize size;
    std::vector<Pixel32> pixels;  // top row first
};

Decoded Decode(const std::vector<uint8_t>& file) {
    plugin::Surface target;
    Decoded decoded{tamarind::DecodeBmp(file, target), {}, {}};
    target.GetSize(&decoded.size);
    for (int32_t y = 0; y < decoded.size.height; ++y) {
        for (int32_t x = 0; x < decoded.size.width; ++x) {
            Pixel32 pixel = 0;
            target.GetPixel(x, y, &pixel);
            decoded.pixels.push_back(pixel);
        }
    }
    return decoded;
}

// A value for every pixel of a 5 x 3 picture, and the pixel the reader should make of it.
uint32_t ValueAt(uint16_t bits, int32_t x, int32_t y) {
    if (bits <= 8) return uint32_t(x + 2 * y) % (1u << bits);
    if (bits == 16) return uint32_t(x * 6 + 1) << 10 | uint32_t(y * 9 + 2) << 5 | uint32_t(x + y);
    return MakePixel(x * 40, y * 70, 200 - x, 0x80 + x + y);
}

Pixel32 Expected(uint16_t bits, int32_t x, int32_t y) {
    const uint32_t value = ValueAt(bits, x, y);
    if (bits <= 8) return MakePixel(int(value), int(value), int(value), 255);  // grey palette
    if (bits == 16) {
        const auto widen = [](uint32_t five) { return int(five << 3 | five >> 2); };
        return MakePixel(widen(value & 31), widen(value >> 5 & 31), widen(value >> 10 & 31), 255);
    }
    return bits == 24 ? value | 0xFF000000 : value;
}

class EveryBitCount : public ::testing::TestWithParam<uint16_t> {};

TEST_P(EveryBitCount, DecodesTheTopRowOfThePictureToRowZeroBothWaysUp) {
    const uint16_t bits = GetParam();
    for (const int32_t height : {3, -3}) {
        const auto values = [bits](int32_t x, int32_t y) { return ValueAt(bits, x, y); };
        const Decoded decoded = Decode(MakeBmp({5, height, bits}, values));
        ASSERT_EQ(decoded.result, 0) << bits;
        ASSERT_EQ(decoded.size.width, 5);
        ASSERT_EQ(decoded.size.height, 3);
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                EXPECT_EQ(decoded.pixels[y * 5 + x], Expected(bits, x, y))
                    << bits << " bits, height " << height << " at " << x << "," << y;
            }
        }
    }
}

// 1 and 16 bits decode as ordinary readers do: two palette entries, and five bits per colour.
INSTANTIATE_TEST_SUITE_P(PatternReader, EveryBitCount,
                         ::testing::Values(uint16_t{1}, uint16_t{2}, uint16_t{4}, uint16_t{8},
                                           uint16_t{16}, uint16_t{24}, uint16_t{32}));

TEST(PatternReader, BitCountsItDoesNotConvertGiveAWhiteSurfaceOfTheirSize) {
    for (const uint16_t bits : {3, 5, 6, 7, 12, 48}) {
        const Decoded decoded = Decode(MakeBmp({3, 2, bits}, [](int32_t, int32_t) { return 1u; }));
        EXPECT_EQ(decoded.result, 0) << bits;
        EXPECT_EQ(decoded.size.width, 3);
        EXPECT_EQ(decoded.pixels, std::vector<Pixel32>(6, 0xFFFFFFFF)) << bits;
    }
}

TEST(PatternReader, TwentyFourBitRowsArePaddedToFourBytes) {
    const auto black = [](int32_t, int32_t) { return 0u; };
    EXPECT_EQ(PackRows({8, 8, 24}, black).size(), 8u * 24);
    EXPECT_EQ(PackRows({5, 1, 24}, black).size(), 16u);
    // A 5 x 1 file storing 15 bytes of row, without the padding, is one byte short.
    std::vector<uint8_t> rows = PackRows({5, 1, 24}, black);
    rows.pop_back();
    EXPECT_EQ(Decode(BmpFile({5, 1, 24}, {}, rows)).result, -1);
}

TEST(PatternReader, CreateReplacesWhatTheTargetHeld) {
    plugin::Surface target;
    ASSERT_EQ(target.Create({40, 30}), 0);
    const int32_t live = platform::LiveDibCount();
    ASSERT_EQ(tamarind::DecodeBmp(MakeBmp({2, 2, 24}, [](int32_t, int32_t) { return 0u; }), target),
              0);
    plugin::SurfaceSize size;
    EXPECT_EQ(target.GetSize(&size)->width, 2);
    EXPECT_EQ(platform::LiveDibCount(), live);
}

// A file with one field of its header (at the byte offset) replaced.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, std::size_t offset, uint32_t value,
                             int bytes = 4) {
    for (int i = 0; i < bytes; ++i) file[offset + i] = uint8_t(value >> 8 * i);
    return file;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> file, std::size_t size) {
    file.resize(size);
    return file;
}

TEST(PatternReader, RefusesDamagedOrHostileFilesBeforeMakingAnything) {
    const auto grey = [](int32_t x, int32_t y) { return uint32_t(x + y); };
    const std::vector<uint8_t> good8 = MakeBmp({4, 4, 8}, grey);
    const std::vector<uint8_t> good24 = MakeBmp({4, 4, 24}, grey);
    constexpr std::size_t kWidth = 18, kHeight = 22, kBits = 28, kCompression = 30;
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } kCases[] = {
        {"empty", {}},
        {"short file header", Cut(good24, 13)},
        {"not BM", Patched(good24, 0, 'B' | 'A' << 8, 2)},
        {"short information header", Cut(good24, 53)},
        {"bit count 0", Patched(good24, kBits, 0, 2)},
        {"width 0", Patched(good24, kWidth, 0)},
        {"height 0", Patched(good24, kHeight, 0)},
        {"compressed", Patched(good8, kCompression, 1)},
        {"bit fields", Patched(good24, kCompression, 3)},
        {"negative width", Patched(good24, kWidth, uint32_t(-4))},
        {"lowest height", Patched(good24, kHeight, uint32_t(INT_MIN))},
        {"sizes whose product overflows",
         Patched(Patched(good24, kWidth, INT_MAX), kHeight, uint32_t(INT_MAX))},
        {"more pixels than a pattern may have",
         Patched(Patched(good24, kWidth, 8193), kHeight, 8192)},
        {"rows beyond a 32-bit size", Patched(Patched(good24, kWidth, 1), kBits, 65535, 2)},
        {"palette cut short", Cut(good8, 54 + 255 * 4)},
        {"rows cut short", Cut(good8, good8.size() - 1)},
        {"height beyond the rows", Patched(good24, kHeight, 5)},
    };
    for (const auto& c : kCases) {
        const int32_t live = platform::LiveDibCount();
        const Decoded decoded = Decode(c.file);
        EXPECT_EQ(decoded.result, -1) << c.what;
        EXPECT_EQ(decoded.size.width, 0) << c.what;
        EXPECT_EQ(platform::LiveDibCount(), live) << c.what;
    }
}

// Large patterns are ordinary input: only sizes far past any pattern are refused.
TEST(PatternReader, ReadsAPatternLargerThan2048Square) {
    const Decoded decoded = Decode(MakeBmp({2049, 2048, 8}, [](int32_t, int32_t) { return 1u; }));
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.size.width, 2049);
    EXPECT_EQ(decoded.size.height, 2048);
}

TEST(PatternReader, AMissingFileIsNotRead) {
    plugin::Surface target;
    EXPECT_EQ(
        tamarind::ReadBmpFile(
            platform::JoinPath(platform::HostExecutableFolder(), "no_such_pattern.bmp"), target),
        -1);
}

}  // namespace
