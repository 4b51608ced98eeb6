// The window sums' multiply-adds, written once for every instruction set. Lanes is a level's
// vector of kCells pair cells (16-bit lanes) with its operations, defined with internal linkage
// in that level's unit, so each level instantiates these privately.
//
// A vector at cells + x holds the cells of kCells consecutive outputs for one tap pair (output
// x + i reads cell x + i + 2j), so one multiply-add by the pair's weights, repeated in every
// cell, advances kCells outputs at once. pmaddwd multiplies signed 16-bit lanes: cells and
// weights are small and non-negative, so the pair sums are exact, and the 32-bit adds wrap
// exactly as the scalar path's unsigned sums do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "window_sums.h"

namespace rozadiv {

template <typename Lanes>
struct WindowSumLanes {
    using V = typename Lanes::V;
    static constexpr int32_t kCells = Lanes::kCells;

    // Outputs x .. x + kVectors * kCells - 1, sharing each weight load.
    template <int kVectors>
    static void SumBlock(const WindowRow* rows, int32_t rowCount, int32_t pairCount, int32_t x,
                         ChannelSums* sums) {
        V sum[kVectors];
        for (int i = 0; i < kVectors; ++i) sum[i] = Lanes::Zero();
        for (int32_t k = 0; k < rowCount; ++k) {
            const PairCell* cells = rows[k].cells + x;
            const PairCell* weights = rows[k].weights;
            for (int32_t j = 0; j < pairCount; ++j) {
                const V weight = Lanes::LoadRepeated(weights + j);
                for (int i = 0; i < kVectors; ++i) {
                    const V product =
                        Lanes::MulAdd(Lanes::Load(cells + 2 * j + i * kCells), weight);
                    sum[i] = Lanes::Add(sum[i], product);
                }
            }
        }
        for (int i = 0; i < kVectors; ++i) Lanes::Store(sums + x + i * kCells, sum[i]);
    }

    // sum = first + second, cell by cell (16-bit lanes).
    static void AddRows(const PairCell* first, const PairCell* second, std::size_t count,
                        PairCell* sum) {
        std::size_t i = 0;
        for (; i + kCells <= count; i += kCells) {
            Lanes::StoreCells(sum + i,
                              Lanes::AddCells(Lanes::Load(first + i), Lanes::Load(second + i)));
        }
        using Single = WindowSumLanes<typename Lanes::Single>;
        if (i < count) Single::AddRows(first + i, second + i, count - i, sum + i);
    }

    static void WindowSums(const WindowRow* rows, int32_t rowCount, int32_t pairCount,
                           int32_t width, ChannelSums* sums) {
        constexpr int32_t kBlock = 4 * kCells;
        int32_t x = 0;
        for (; x + kBlock <= width; x += kBlock) {
            SumBlock<4>(rows, rowCount, pairCount, x, sums);
        }
        for (; x + kCells <= width; x += kCells) SumBlock<1>(rows, rowCount, pairCount, x, sums);
        // The last outputs, fewer than a vector holds: one cell at a time.
        using Single = WindowSumLanes<typename Lanes::Single>;
        for (; x < width; ++x) Single::template SumBlock<1>(rows, rowCount, pairCount, x, sums);
    }
};

}  // namespace rozadiv
