// The alpha-channel blur's thirteen taps in vector lanes, written once for every instruction
// set. Lanes is a level's vector of kLanes 16-bit lanes with its operations, defined with
// internal linkage in that level's unit, so each level instantiates these privately.
//
// The pixels of a block have all their taps inside the image, so the weight is 30. Sums reach
// 30 * 255 = 7650, within 16 bits, and the division by 30 is (sum * 17477) >> 19, sum / 30
// truncated for every such sum (alpha_channel_blur.cpp proves it for all of them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace rozadiv {

template <typename Lanes>
struct AlphaLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kLanes = Lanes::kLanes;

    // The five plane rows a row's taps reach, two above to two below.
    struct Rows {
        const uint8_t *up2, *up, *middle, *down, *down2;
    };

    // New alphas of the kLanes pixels from column x on, stored at out; transparent pixels stay
    // transparent. The taps of equal weight are added first and then into one running total, so
    // that few vectors are live at once: i686 has only eight registers for them.
    static void BlurBlock(const Rows& rows, int32_t x, uint16_t multiplier, uint8_t* out) {
        const V middle = Lanes::Load(rows.middle + x);
        const V edges = Lanes::Add(
            Lanes::Add(Lanes::Load(rows.middle + x - 1), Lanes::Load(rows.middle + x + 1)),
            Lanes::Add(Lanes::Load(rows.up + x), Lanes::Load(rows.down + x)));
        const V corners =
            Lanes::Add(Lanes::Add(Lanes::Load(rows.up + x - 1), Lanes::Load(rows.up + x + 1)),
                       Lanes::Add(Lanes::Load(rows.down + x - 1), Lanes::Load(rows.down + x + 1)));
        // 2 * (corners + edges + 3 * middle) + edges = 6 middle + 3 edges + 2 corners.
        V sum = Lanes::Add(Lanes::Add(corners, edges), Lanes::MulLo(middle, Lanes::Set1(3)));
        sum = Lanes::Add(Lanes::Add(sum, sum), edges);
        const V far = Lanes::Add(
            Lanes::Add(Lanes::Load(rows.middle + x - 2), Lanes::Load(rows.middle + x + 2)),
            Lanes::Add(Lanes::Load(rows.up2 + x), Lanes::Load(rows.down2 + x)));
        sum = Lanes::Add(sum, far);
        // The high half of the product is >> 16; three more make >> 19.
        const V quotient = Lanes::ShiftRight3(Lanes::MulHiUnsigned(sum, Lanes::Set1(multiplier)));
        const V transparent = Lanes::CmpEq(middle, Lanes::Set1(0));
        Lanes::StoreAlphas(out, Lanes::AndNot(transparent, quotient));
    }

    // Columns first .. last - 1 of a row whose taps lie inside (last - first >= kLanes). out may
    // be the plane row two above: a block reads it only in its own columns, before it stores.
    static void BlurSpan(const uint8_t* rowStart, std::ptrdiff_t stride, int32_t first,
                         int32_t last, uint16_t multiplier, uint8_t* out) {
        const Rows rows{rowStart - 2 * stride, rowStart - stride, rowStart, rowStart + stride,
                        rowStart + 2 * stride};
        int32_t x = first;
        for (; x + kLanes <= last; x += kLanes) BlurBlock(rows, x, multiplier, out + x);
        if (x == last) return;
        // The last columns in one more block ending at the last one. It overlaps columns already
        // stored, which may be the very alphas it reads, so only its new columns are kept.
        uint8_t tail[kLanes];
        BlurBlock(rows, last - kLanes, multiplier, tail);
        for (int32_t i = x; i < last; ++i) out[i] = tail[i - (last - kLanes)];
    }
};

namespace avx2 {
// AlphaLanes::BlurSpan at the AVX2 level.
void AlphaBlurSpan(const uint8_t* rowStart, std::ptrdiff_t stride, int32_t first, int32_t last,
                   uint16_t multiplier, uint8_t* out);
}  // namespace avx2

}  // namespace rozadiv
