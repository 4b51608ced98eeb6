// Random rows for the kernel tests, biased toward the byte values where rounding differs.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace quillon::testing {

class RowMaker {
public:
    explicit RowMaker(uint32_t seed) : engine_(seed) {}

    // Half the bytes are drawn from the edges (0, 1, 127, 128, 254, 255), half uniformly.
    uint8_t Byte() {
        static constexpr uint8_t kEdges[] = {0, 1, 127, 128, 254, 255};
        if (engine_() % 2) return kEdges[engine_() % 6];
        return static_cast<uint8_t>(engine_());
    }

    uint32_t Pixel() {
        return uint32_t(Byte()) | uint32_t(Byte()) << 8 | uint32_t(Byte()) << 16 |
               uint32_t(Byte()) << 24;
    }

    std::vector<uint32_t> Row(int count) {
        std::vector<uint32_t> row(count);
        for (auto& pixel : row) pixel = Pixel();
        return row;
    }

    // Weights 0..256, with 0 and 256 well represented.
    int32_t Weight() {
        switch (engine_() % 4) {
            case 0: return 0;
            case 1: return 256;
            default: return static_cast<int32_t>(engine_() % 257);
        }
    }

    std::vector<int32_t> OpacityTable() {
        std::vector<int32_t> table(256);
        for (auto& entry : table) entry = Weight();
        return table;
    }

private:
    std::mt19937 engine_;
};

}  // namespace quillon::testing
