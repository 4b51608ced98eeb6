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

    // Adds one window row's products to outputs x .. x + kVectors * kCells - 1 (or starts them
    // with it), sharing each weight load.
    template <int kVectors>
    static void SumBlock(const PairCell* rowCells, const PairCell* weights, bool first,
                         int32_t pairCount, int32_t x, ChannelSums* sums) {
        V sum[kVectors];
        for (int i = 0; i < kVectors; ++i) {
            sum[i] = first ? Lanes::Zero() : Lanes::LoadSums(sums + x + i * kCells);
        }
        const PairCell* cells = rowCells + x;
        for (int32_t j = 0; j < pairCount; ++j) {
            const V weight = Lanes::LoadRepeated(weights + j);
            for (int i = 0; i < kVectors; ++i) {
                const V product = Lanes::MulAdd(Lanes::Load(cells + 2 * j + i * kCells), weight);
                sum[i] = Lanes::Add(sum[i], product);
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

    // One window row across the whole output row (its cells and the sums stay in the
    // first-level cache): starts the sums when first, else adds to them.
    static void RowSums(const PairCell* cells, const PairCell* weights, bool first,
                        int32_t pairCount, int32_t width, ChannelSums* sums) {
        constexpr int32_t kBlock = 4 * kCells;
        using Single = WindowSumLanes<typename Lanes::Single>;
        int32_t x = 0;
        for (; x + kBlock <= width; x += kBlock) {
            SumBlock<4>(cells, weights, first, pairCount, x, sums);
        }
        for (; x + kCells <= width; x += kCells) {
            SumBlock<1>(cells, weights, first, pairCount, x, sums);
        }
        // The last outputs, fewer than a vector holds: one cell at a time.
        for (; x < width; ++x) {
            Single::template SumBlock<1>(cells, weights, first, pairCount, x, sums);
        }
    }
};

}  // namespace rozadiv
