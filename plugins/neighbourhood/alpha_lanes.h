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

    // New alphas of the kLanes pixels from centre on (a padded alpha plane of the given stride);
    // transparent pixels stay transparent.
    static void BlurBlock(const uint8_t* centre, std::ptrdiff_t s, uint16_t multiplier,
                          uint8_t* out) {
        const V middle = Lanes::Load(centre);
        const V edges = Lanes::Add(Lanes::Add(Lanes::Load(centre - 1), Lanes::Load(centre + 1)),
                                   Lanes::Add(Lanes::Load(centre - s), Lanes::Load(centre + s)));
        const V corners =
            Lanes::Add(Lanes::Add(Lanes::Load(centre - s - 1), Lanes::Load(centre - s + 1)),
                       Lanes::Add(Lanes::Load(centre + s - 1), Lanes::Load(centre + s + 1)));
        const V far =
            Lanes::Add(Lanes::Add(Lanes::Load(centre - 2), Lanes::Load(centre + 2)),
                       Lanes::Add(Lanes::Load(centre - 2 * s), Lanes::Load(centre + 2 * s)));
        const V sum = Lanes::Add(
            Lanes::Add(Lanes::MulLo(middle, Lanes::Set1(6)), Lanes::MulLo(edges, Lanes::Set1(3))),
            Lanes::Add(Lanes::Add(corners, corners), far));
        // The high half of the product is >> 16; three more make >> 19.
        const V quotient = Lanes::ShiftRight3(Lanes::MulHiUnsigned(sum, Lanes::Set1(multiplier)));
        const V transparent = Lanes::CmpEq(middle, Lanes::Set1(0));
        Lanes::StoreAlphas(out, Lanes::AndNot(transparent, quotient));
    }

    // Columns first .. last - 1 of a row whose taps lie inside (last - first >= kLanes). out may
    // be the plane row two above: a block reads it only in its own columns, before it stores.
    static void BlurSpan(const uint8_t* rowStart, std::ptrdiff_t stride, int32_t first,
                         int32_t last, uint16_t multiplier, uint8_t* out) {
        int32_t x = first;
        for (; x + kLanes <= last; x += kLanes) {
            BlurBlock(rowStart + x, stride, multiplier, out + x);
        }
        if (x == last) return;
        // The last columns in one more block ending at the last one. It overlaps columns already
        // stored, which may be the very alphas it reads, so only its new columns are kept.
        uint8_t tail[kLanes];
        BlurBlock(rowStart + last - kLanes, stride, multiplier, tail);
        for (int32_t i = x - (last - kLanes); i < kLanes; ++i) out[last - kLanes + i] = tail[i];
    }
};

namespace avx2 {
// AlphaLanes::BlurSpan at the AVX2 level.
void AlphaBlurSpan(const uint8_t* rowStart, std::ptrdiff_t stride, int32_t first, int32_t last,
                   uint16_t multiplier, uint8_t* out);
}  // namespace avx2

}  // namespace rozadiv
