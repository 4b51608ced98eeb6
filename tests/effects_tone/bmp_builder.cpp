#include "bmp_builder.h"

#include <cstdlib>

namespace tone_test {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Below 8 bits the value goes in MSB first; whole bytes go in little-endian; other counts
// above 8 (which the reader does not convert) only take their room, as zero bits.
std::vector<uint8_t> PackRow(const BmpHeader& header, const PixelValues& values, int32_t y) {
    std::vector<uint8_t> row;
    const int32_t bits = header.bitCount;
    uint64_t pending = 0;
    int32_t filled = 0;
    for (int32_t x = 0; x < header.width; ++x) {
        const uint32_t value = values(x, y);
        if (bits % 8 == 0) {
            for (int32_t byte = 0; byte < bits / 8; ++byte) {
                row.push_back(uint8_t(byte < 4 ? value >> 8 * byte : 0));
            }
            continue;
        }
        pending = pending << bits | (bits < 8 ? value & ((1u << bits) - 1) : 0);
        filled += bits;
        for (; filled >= 8; filled -= 8) row.push_back(uint8_t(pending >> (filled - 8)));
    }
    if (filled > 0) row.push_back(uint8_t(pending << (8 - filled)));
    while (row.size() % 4 != 0) row.push_back(0);
    return row;
}

}  // namespace

int32_t PaletteEntries(uint16_t bitCount) {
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

std::vector<uint8_t> PackRows(const BmpHeader& header, const PixelValues& values) {
    std::vector<uint8_t> rows;
    const int32_t height = std::abs(header.height);
    for (int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const int32_t y = header.height < 0 ? fileRow : height - 1 - fileRow;
        const std::vector<uint8_t> row = PackRow(header, values, y);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

std::vector<uint8_t> BmpFile(const BmpHeader& header, const std::vector<uint8_t>& palette,
                             const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> file = {'B', 'M'};
    const uint32_t offset = uint32_t(14 + 40 + palette.size());
    Put32(file, uint32_t(offset + rows.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, uint32_t(header.width));
    Put32(file, uint32_t(header.height));
    Put16(file, 1);
    Put16(file, header.bitCount);
    Put32(file, header.compression);
    Put32(file, uint32_t(rows.size()));
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, uint32_t(palette.size() / 4));
    Put32(file, 0);
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

std::vector<uint8_t> MakeBmp(const BmpHeader& header, const PixelValues& values) {
    std::vector<uint8_t> palette;
    for (int32_t i = 0; i < PaletteEntries(header.bitCount); ++i) {
        for (int channel = 0; channel < 3; ++channel) palette.push_back(uint8_t(i));
        palette.push_back(0);
    }
    return BmpFile(header, palette, PackRows(header, values));
}

}  // namespace tone_test
