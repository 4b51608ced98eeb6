// MatchTable: row k, column v is 1 when |v - k| <= tolerance. One table serves the three
// channels, each looking up its own key row, so a pixel's test is three byte loads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tamarind {

class MatchTable {
  public:
    explicit MatchTable(uint8_t tolerance) {
        for (int k = 0; k < 256; ++k) {
            const int low = std::max(k - tolerance, 0);
            const int high = std::min(k + tolerance, 255);
            std::memset(rows_[k].data(), 0, rows_[k].size());
            std::memset(rows_[k].data() + low, 1, std::size_t(high - low + 1));
        }
    }

    const uint8_t* Row(uint8_t key) const { return rows_[key].data(); }

  private:
    std::array<std::array<uint8_t, 256>, 256> rows_;
};

}  // namespace tamarind
