#include "bmp_reader.h"

#include <cstring>

#include "platform.h"

namespace tamarind {
namespace {

using plugin::MakePixel;
using plugin::Pixel32;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kPaletteOffset = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::size_t kPaletteEntryBytes = 4;

uint16_t Read16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

uint32_t Read32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Entries the file must store after its header: a full palette for every indexed bit count.
std::size_t PaletteEntries(int32_t bitCount) {
    switch (bitCount) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 4:
            return 16;
        default:
            return bitCount <= 8 ? 256 : 0;
    }
}

// The layout of a whole file, or false when it is refused. Every size is worked out in 64 bits
// before it is compared with what the file holds.
bool ReadLayout(std::span<const uint8_t> file, BmpLayout* layout) {
    if (file.size() < kPaletteOffset || file[0] != 'B' || file[1] != 'M') return false;
    const uint8_t* const info = file.data() + kFileHeaderBytes;
    const int32_t width = int32_t(Read32(info + 4));
    const int32_t height = int32_t(Read32(info + 8));
    const int32_t bitCount = Read16(info + 14);
    const uint32_t compression = Read32(info + 16);
    if (bitCount == 0 || width <= 0 || height == 0 || compression != 0) return false;
    const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
    if (int64_t{width} * rows > kMaxPatternPixels) return false;

    const uint64_t rowBytes = ((uint64_t(width) * uint64_t(bitCount) + 7) / 8 + 3) & ~uint64_t{3};
    const uint64_t paletteBytes = PaletteEntries(bitCount) * kPaletteEntryBytes;
    const uint64_t pixelOffset = kPaletteOffset + paletteBytes;
    if (file.size() < pixelOffset || (file.size() - pixelOffset) / rowBytes < uint64_t(rows))
        return false;
    *layout = BmpLayout{width,
                        int32_t(rows),
                        height < 0,
                        bitCount,
                        std::size_t(rowBytes),
                        paletteBytes != 0 ? file.data() + kPaletteOffset : nullptr,
                        file.data() + pixelOffset};
    return true;
}

Pixel32 PaletteColour(const uint8_t* palette, uint32_t index) {
    const uint8_t* const entry = palette + index * kPaletteEntryBytes;
    return MakePixel(entry[0], entry[1], entry[2], 255);
}

// 1, 2, 4 and 8 bits: the leftmost pixel in the highest bits of its byte.
void ConvertIndexedRow(const uint8_t* source, const BmpLayout& layout, Pixel32* target) {
    const int32_t bits = layout.bitCount;
    const uint32_t mask = (1u << bits) - 1;
    for (int32_t x = 0; x < layout.width; ++x) {
        const std::size_t bit = std::size_t(x) * bits;
        const int32_t shift = 8 - bits - int32_t(bit % 8);
        target[x] = PaletteColour(layout.palette, (source[bit / 8] >> shift) & mask);
    }
}

// 16 bits: five bits each of red, green and blue (the top bit unused), widened as 8-bit
// readers do, copying the high bits into the low ones.
void Convert16BitRow(const uint8_t* source, const BmpLayout& layout, Pixel32* target) {
    const auto widen = [](uint32_t five) { return int((five << 3) | (five >> 2)); };
    for (int32_t x = 0; x < layout.width; ++x) {
        const uint32_t word = Read16(source + 2 * std::size_t(x));
        target[x] = MakePixel(widen(word & 31), widen(word >> 5 & 31), widen(word >> 10 & 31), 255);
    }
}

void Convert24BitRow(const uint8_t* source, const BmpLayout& layout, Pixel32* target) {
    for (int32_t x = 0; x < layout.width; ++x) {
        const uint8_t* const pixel = source + 3 * std::size_t(x);
        target[x] = MakePixel(pixel[0], pixel[1], pixel[2], 255);
    }
}

// 32 bits: B, G, R, A as they stand.
void Convert32BitRow(const uint8_t* source, const BmpLayout& layout, Pixel32* target) {
    for (int32_t x = 0; x < layout.width; ++x) target[x] = Read32(source + 4 * std::size_t(x));
}

using RowConverter = void (*)(const uint8_t*, const BmpLayout&, Pixel32*);

RowConverter ConverterFor(int32_t bitCount) {
    switch (bitCount) {
        case 1:
        case 2:
        case 4:
        case 8:
            return ConvertIndexedRow;
        case 16:
            return Convert16BitRow;
        case 24:
            return Convert24BitRow;
        case 32:
            return Convert32BitRow;
        default:
            return nullptr;
    }
}

}  // namespace

bool ConvertBmpRows(const BmpLayout& layout, plugin::Surface& target) {
    const RowConverter convert = ConverterFor(layout.bitCount);
    if (convert == nullptr) return false;
    uint32_t* const* const rows = target.Record().rows;
    for (int32_t fileRow = 0; fileRow < layout.height; ++fileRow) {
        // Bottom-up files store the picture's last row first.
        const int32_t y = layout.topDown ? fileRow : layout.height - 1 - fileRow;
        convert(layout.rows + std::size_t(fileRow) * layout.rowBytes, layout, rows[y]);
    }
    return true;
}

int32_t DecodeBmp(std::span<const uint8_t> file, plugin::Surface& target) {
    BmpLayout layout;
    if (!ReadLayout(file, &layout)) return -1;
    if (target.Create(plugin::SurfaceSize{layout.width, layout.height}) != 0) return -1;
    plugin::SurfaceSize made;
    if (target.GetSize(&made)->width != layout.width || made.height != layout.height) return -1;
    ConvertBmpRows(layout, target);
    return 0;
}

int32_t ReadBmpFile(const std::string& path, plugin::Surface& target) {
    const std::optional<std::vector<uint8_t>> file =
        platform::ReadWholeFile(path, kMaxPatternFileBytes);
    if (!file) return -1;
    return DecodeBmp(*file, target);
}

}  // namespace tamarind
