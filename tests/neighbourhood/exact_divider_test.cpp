// The divider that stands in for the blur's divisions by a row's window total gives n / d for
// every dividend class where a multiply-and-shift scheme goes wrong first: around each multiple
// of d, at the top of the 32-bit range, and for divisors at and beside every power of two
// (where the shifts change) as well as every total a window can have.
#include "exact_divider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

void ExpectDividesExactly(uint32_t divisor, std::mt19937& random) {
    const rozadiv::ExactDivider divider(divisor);
    constexpr uint32_t kTop = 0xFFFFFFFFu;
    std::vector<uint32_t> dividends = {0, 1, kTop, kTop - kTop % divisor,
                                       kTop - kTop % divisor - 1};
    for (const uint32_t multiple : {1u, 2u, 3u, 255u, 256u, 7650u, kTop / divisor}) {
        const uint64_t at = uint64_t(multiple) * divisor;
        if (at > kTop) continue;
        for (const int64_t beside : {-1, 0, 1}) {
            const int64_t dividend = int64_t(at) + beside;
            if (dividend >= 0 && dividend <= kTop) dividends.push_back(uint32_t(dividend));
        }
    }
    for (int i = 0; i < 8; ++i) dividends.push_back(uint32_t(random()));
    for (const uint32_t dividend : dividends) {
        ASSERT_EQ(divider.Divide(dividend), dividend / divisor) << dividend << " / " << divisor;
    }
}

TEST(ExactDivider, DividesLikeTheDivisionInstruction) {
    std::mt19937 random(71);
    // Every window total up to the largest radius's is far below this.
    for (uint32_t divisor = 1; divisor <= 300000; ++divisor) ExpectDividesExactly(divisor, random);
    for (int power = 1; power < 32; ++power) {
        const uint32_t two = uint32_t{1} << power;
        for (const uint32_t divisor : {two - 1, two, two + 1})
            ExpectDividesExactly(divisor, random);
    }
    for (int i = 0; i < 2000; ++i) ExpectDividesExactly(uint32_t(random()) | 1u, random);
    ExpectDividesExactly(0xFFFFFFFFu, random);
}

}  // namespace
