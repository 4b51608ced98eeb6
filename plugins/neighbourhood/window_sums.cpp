#include "window_sums.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>

#include "window_sums_lanes.h"
#include "window_sums_lanes128.h"
#endif

namespace rozadiv {
namespace {

void PutPixelPair(plugin::Pixel32 first, plugin::Pixel32 second, PairCell& cell) {
    for (int channel = 0; channel < 4; ++channel) {
        cell.lanes[2 * channel] = static_cast<int16_t>(plugin::ChannelOf(first, channel));
        cell.lanes[2 * channel + 1] = static_cast<int16_t>(plugin::ChannelOf(second, channel));
    }
}

void AddCellProduct(const PairCell& cell, const PairCell& weights, ChannelSums& sums) {
    for (int channel = 0; channel < 4; ++channel) {
        const int32_t pair = cell.lanes[2 * channel] * weights.lanes[2 * channel] +
                             cell.lanes[2 * channel + 1] * weights.lanes[2 * channel + 1];
        sums.channel[channel] += uint32_t(pair);
    }
}

void RowSumsScalar(const PairCell* cells, const PairCell* weights, bool first, int32_t pairCount,
                   int32_t width, ChannelSums* sums) {
    for (int32_t x = 0; x < width; ++x) {
        ChannelSums sum = first ? ChannelSums{} : sums[x];
        for (int32_t j = 0; j < pairCount; ++j) AddCellProduct(cells[x + 2 * j], weights[j], sum);
        sums[x] = sum;
    }
}

#if ROZADIV_HAS_SSE2

using Sse2Lanes = Lanes128;

#endif

void AddPairRows(VectorPath path, const PairCell* first, const PairCell* second, std::size_t count,
                 PairCell* sum) {
#if ROZADIV_HAS_AVX2
    if (path == VectorPath::kAvx2) return avx2::AddPairRows(first, second, count, sum);
#endif
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) {
        return WindowSumLanes<Sse2Lanes>::AddRows(first, second, count, sum);
    }
#endif
    (void)path;
    for (std::size_t i = 0; i < count; ++i) {
        for (int lane = 0; lane < 8; ++lane) {
            sum[i].lanes[lane] = static_cast<int16_t>(first[i].lanes[lane] + second[i].lanes[lane]);
        }
    }
}

void RowSums(VectorPath path, const PairCell* cells, const PairCell* weights, bool first,
             int32_t pairCount, int32_t width, ChannelSums* sums) {
#if ROZADIV_HAS_AVX2
    if (path == VectorPath::kAvx2) {
        return avx2::RowSums(cells, weights, first, pairCount, width, sums);
    }
#endif
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) {
        return WindowSumLanes<Sse2Lanes>::RowSums(cells, weights, first, pairCount, width, sums);
    }
#endif
    (void)path;
    RowSumsScalar(cells, weights, first, pairCount, width, sums);
}

}  // namespace

void MakePairRow(const plugin::Pixel32* row, int32_t width, int32_t radius, PairCell* cells) {
    const std::size_t padded = std::size_t(width) + 2 * std::size_t(radius) + 1;
    auto pixel = [&](std::size_t p) -> plugin::Pixel32 {
        return p >= std::size_t(radius) && p < std::size_t(radius) + width ? row[p - radius] : 0;
    };
    for (std::size_t p = 0; p + 1 < padded; ++p) PutPixelPair(pixel(p), pixel(p + 1), cells[p]);
}

// Each row's mirror is added into the scratch row just before its products are taken, so the
// added cells are read back from the first-level cache.
void WindowSums(VectorPath path, const WindowRow* rows, int32_t rowCount, int32_t pairCount,
                int32_t width, PairCell* scratch, ChannelSums* sums) {
    const std::size_t cellCount = std::size_t(width) + 2 * std::size_t(pairCount - 1);
    for (int32_t k = 0; k < rowCount; ++k) {
        const PairCell* cells = rows[k].cells;
        if (rows[k].mirror != nullptr) {
            AddPairRows(path, cells, rows[k].mirror, cellCount, scratch);
            cells = scratch;
        }
        RowSums(path, cells, rows[k].weights, k == 0, pairCount, width, sums);
    }
}

}  // namespace rozadiv
