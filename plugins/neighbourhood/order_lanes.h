// The order filter's sort in vector lanes, written once for every instruction set. Lanes is a
// level's vector of kLanes signed 16-bit lanes with its operations (ColourSums gives the colour
// sums of kLanes consecutive pixels), defined with internal linkage in that level's unit, so
// each level instantiates these privately.
//
// The exchange sort is the same 36 compare-and-exchange steps for every pixel, whatever the
// keys, so it runs on a vector of pixels at once: each lane holds key * 16 + pixel number (at
// most 765 * 16 + 8, within signed 16 bits), and whole lanes are exchanged, so the number left
// at the position picks the pixel. Only the keys may decide an exchange: a lane's key is greater
// than another's exactly when the lane is greater than the other with its number bits all set
// (key * 16 + 15), so equal keys are never exchanged, as in the scalar sort.
//
// After step i of the outer loop, position i holds its final pixel and is never touched again,
// so the sort stops after the position's own step.
#pragma once

#include <cstdint>

namespace rozadiv {

template <typename Lanes>
struct OrderLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kLanes = Lanes::kLanes;
    static constexpr int kBlockPixels = 9;
    static constexpr int kNumberBits = 4;
    static constexpr uint32_t kColour = 0x00FFFFFF;

    // Outputs x .. x + kLanes - 1 (at out[x - 1] on), reading columns x - 1 .. x + kLanes.
    template <int kPosition>
    static void OrderBlock(const uint32_t* const (&rows)[3], int32_t x, uint32_t* out) {
        V lane[kBlockPixels];
        for (int n = 0; n < kBlockPixels; ++n) {
            const V keys = Lanes::ColourSums(rows[n % 3] + x - 1 + n / 3);
            lane[n] = Lanes::Or(Lanes::ShiftLeft4(keys), Lanes::Set1(int16_t(n)));
        }
        const V numberBits = Lanes::Set1((1 << kNumberBits) - 1);
        constexpr int kLastStep = kPosition < kBlockPixels - 1 ? kPosition : kBlockPixels - 2;
        for (int i = 0; i <= kLastStep; ++i) {
            for (int j = i + 1; j < kBlockPixels; ++j) {
                const V greater = Lanes::CmpGt(lane[i], Lanes::Or(lane[j], numberBits));
                const V exchange = Lanes::And(Lanes::Xor(lane[i], lane[j]), greater);
                lane[i] = Lanes::Xor(lane[i], exchange);
                lane[j] = Lanes::Xor(lane[j], exchange);
            }
        }
        alignas(32) int16_t chosen[kLanes];
        Lanes::Store(chosen, lane[kPosition]);
        for (int32_t i = 0; i < kLanes; ++i) {
            const int n = chosen[i] & ((1 << kNumberBits) - 1);
            const uint32_t colour = rows[n % 3][x + i - 1 + n / 3] & kColour;
            out[x + i - 1] = colour | (rows[1][x + i] & ~kColour);
        }
    }

    template <int kPosition>
    static int32_t OrderRowAt(const uint32_t* const (&rows)[3], int32_t width, uint32_t* out) {
        int32_t x = 1;
        // A block's outputs x .. x + kLanes - 1 read columns up to x + kLanes, inside the row.
        for (; x + kLanes < width; x += kLanes) OrderBlock<kPosition>(rows, x, out);
        return x;
    }

    // Outputs from column 1 on, for position 0..8; returns the first column left undone.
    static int32_t OrderRow(const uint32_t* const (&rows)[3], int32_t width, int32_t position,
                            uint32_t* out) {
        switch (position) {
            case 0:
                return OrderRowAt<0>(rows, width, out);
            case 1:
                return OrderRowAt<1>(rows, width, out);
            case 2:
                return OrderRowAt<2>(rows, width, out);
            case 3:
                return OrderRowAt<3>(rows, width, out);
            case 4:
                return OrderRowAt<4>(rows, width, out);
            case 5:
                return OrderRowAt<5>(rows, width, out);
            case 6:
                return OrderRowAt<6>(rows, width, out);
            case 7:
                return OrderRowAt<7>(rows, width, out);
            default:
                return OrderRowAt<8>(rows, width, out);
        }
    }
};

namespace avx2 {
// OrderLanes::OrderRow at the AVX2 level.
int32_t OrderRow(const uint32_t* const (&rows)[3], int32_t width, int32_t position, uint32_t* out);
}  // namespace avx2

}  // namespace rozadiv
