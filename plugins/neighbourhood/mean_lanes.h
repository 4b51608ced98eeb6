// The 3 x 3 mean in vector lanes, written once for every instruction set. Lanes is a level's
// vector of 16-bit lanes in 128-bit halves, each half holding the four channels of two pixels,
// with its operations; it is defined with internal linkage in that level's unit, so each level
// instantiates these privately.
//
// Half k of a span loaded at column x - 1 holds pixels x - 1 + 2k .. x + 2 + 2k, so its low and
// high unpacked halves are the column sums {V(x-1+2k), V(x+2k)} and {V(x+1+2k), V(x+2+2k)}
// once the three rows are added, and the middle pair {V(x+2k), V(x+1+2k)} lies between them:
// their sum is outputs x + 2k and x + 1 + 2k. Sums reach 9 * 255 = 2295, well within 16 bits.
// The mean is ((sum + 4) * 7282) >> 16 (mean_filter.cpp proves it for every sum).
#pragma once

#include <cstdint>

namespace rozadiv {

template <typename Lanes>
struct MeanLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kOutputs = Lanes::kOutputs;  // two per 128-bit half

    // Outputs x .. x + kOutputs - 1 (at out[x - 1] on), reading columns x - 1 .. x + kOutputs.
    static void MeanBlock(const uint32_t* const (&rows)[3], int32_t x, int16_t bias,
                          int16_t multiplier, uint32_t* out) {
        V low = Lanes::Zero(), high = Lanes::Zero();
        for (const uint32_t* line : rows) {
            const V pixels = Lanes::LoadSpan(line + x - 1);
            low = Lanes::Add(low, Lanes::UnpackLow(pixels));
            high = Lanes::Add(high, Lanes::UnpackHigh(pixels));
        }
        const V sums = Lanes::Add(Lanes::Add(low, Lanes::Middle(low, high)), high);
        const V means = Lanes::MulHi(Lanes::Add(sums, Lanes::Set1(bias)), Lanes::Set1(multiplier));
        Lanes::StoreMeans(out + x - 1, means);
    }

    // Outputs from column 1 on; returns the first column left undone.
    static int32_t MeanRow(const uint32_t* const (&rows)[3], int32_t width, int16_t bias,
                           int16_t multiplier, uint32_t* out) {
        int32_t x = 1;
        for (; x + kOutputs < width; x += kOutputs) MeanBlock(rows, x, bias, multiplier, out);
        // The last outputs in one more block ending at the last inner column, overlapping
        // outputs already written (with the same values).
        if (x < width - 1 && width - 1 - kOutputs >= 1) {
            MeanBlock(rows, width - 1 - kOutputs, bias, multiplier, out);
            x = width - 1;
        }
        return x;
    }
};

namespace avx2 {
// MeanLanes::MeanRow at the AVX2 level.
int32_t MeanRow(const uint32_t* const (&rows)[3], int32_t width, int16_t bias, int16_t multiplier,
                uint32_t* out);
}  // namespace avx2

}  // namespace rozadiv
