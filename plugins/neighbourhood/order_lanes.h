// The order filter's sort in vector lanes, written once for every instruction set. Lanes is a
// level's vector of kLanes signed 16-bit lanes (or kLanes / 2 pixels) with its operations,
// defined with internal linkage in that level's unit, so each level instantiates these
// privately.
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

// The three source rows of an output row, and their colour sums (one 16-bit key per pixel).
struct OrderRows {
    const uint32_t* pixels[3];
    const int16_t* keys[3];
};

template <typename Lanes>
struct OrderLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kLanes = Lanes::kLanes;
    static constexpr int32_t kHalf = kLanes / 2;  // pixels in a vector
    static constexpr int kBlockPixels = 9;
    static constexpr int kNumberBits = 4;
    static constexpr uint32_t kColour = 0x00FFFFFF;

    // keys[x] = blue + green + red of row[x], x = 0 .. width - 1.
    static void RowKeys(const uint32_t* row, int32_t width, int16_t* keys) {
        int32_t x = 0;
        for (; x + kLanes <= width; x += kLanes) Lanes::Store(keys + x, Lanes::ColourSums(row + x));
        for (; x < width; ++x) {
            const uint32_t p = row[x];
            keys[x] = int16_t((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
        }
    }

    // The colours of the numbered pixels of one half of the block, with the centre's alpha.
    template <int kHalfIndex>
    static V Picked(const OrderRows& rows, int32_t x, V numbers) {
        const int32_t first = x + kHalfIndex * kHalf;
        const V wanted = Lanes::template Widen<kHalfIndex>(numbers);
        V colour = Lanes::Zero();
        for (int n = 0; n < kBlockPixels; ++n) {
            const V pixels = Lanes::LoadPixels(rows.pixels[n % 3] + first - 1 + n / 3);
            colour = Lanes::Or(colour, Lanes::And(Lanes::CmpEq32(wanted, Lanes::Set32(n)), pixels));
        }
        const V centre = Lanes::LoadPixels(rows.pixels[1] + first);
        return Lanes::Or(Lanes::And(colour, Lanes::Set32(int32_t(kColour))),
                         Lanes::And(centre, Lanes::Set32(int32_t(~kColour))));
    }

    // Outputs x .. x + kLanes - 1 (at out[x - 1] on), reading columns x - 1 .. x + kLanes.
    template <int kPosition>
    static void OrderBlock(const OrderRows& rows, int32_t x, uint32_t* out) {
        V lane[kBlockPixels];
        for (int n = 0; n < kBlockPixels; ++n) {
            const V keys = Lanes::Load(rows.keys[n % 3] + x - 1 + n / 3);
            lane[n] = Lanes::Or(Lanes::ShiftLeft4(keys), Lanes::Set1(int16_t(n)));
        }
        const V numberBits = Lanes::Set1((1 << kNumberBits) - 1);
        constexpr int kLastStep = kPosition < kBlockPixels - 1 ? kPosition : kBlockPixels - 2;
        for (int i = 0; i <= kLastStep; ++i) {
            for (int j = i + 1; j < kBlockPixels; ++j) {
                const V greater = Lanes::CmpGt(lane[i], Lanes::Or(lane[j], numberBits));
                Lanes::Exchange(lane[i], lane[j], greater);
            }
        }
        const V numbers = Lanes::And(lane[kPosition], numberBits);
        Lanes::StorePixels(out + x - 1, Picked<0>(rows, x, numbers));
        Lanes::StorePixels(out + x - 1 + kHalf, Picked<1>(rows, x, numbers));
    }

    template <int kPosition>
    static int32_t OrderRowAt(const OrderRows& rows, int32_t width, uint32_t* out) {
        int32_t x = 1;
        // A block's outputs x .. x + kLanes - 1 read columns up to x + kLanes, inside the row.
        for (; x + kLanes < width; x += kLanes) OrderBlock<kPosition>(rows, x, out);
        // The last outputs in one more block that ends at the last inner column, overlapping
        // outputs already written (with the same values).
        if (x < width - 1 && width - 1 - kLanes >= 1) {
            OrderBlock<kPosition>(rows, width - 1 - kLanes, out);
            x = width - 1;
        }
        return x;
    }

    // Outputs from column 1 on, for position 0..8; returns the first column left undone.
    static int32_t OrderRow(const OrderRows& rows, int32_t width, int32_t position, uint32_t* out) {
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
// OrderLanes::RowKeys and OrderLanes::OrderRow at the AVX2 level.
void OrderRowKeys(const uint32_t* row, int32_t width, int16_t* keys);
int32_t OrderRow(const OrderRows& rows, int32_t width, int32_t position, uint32_t* out);
}  // namespace avx2

}  // namespace rozadiv
