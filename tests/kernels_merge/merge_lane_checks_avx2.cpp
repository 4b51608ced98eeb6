// The merge loop's AVX2 lane arithmetic against the scalar definition over every operand.
#include <immintrin.h>

#include "lane_checks_avx2.h"
#include "merge_family.h"

namespace quillon::lane_checks_avx2 {

long MergeCoverageMismatches() {
    const int32_t* weightClamp = WeightClampTable();
    long mismatches = 0;
    for (int opacity = 0; opacity <= 256; ++opacity) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int first = 0; first < 256; first += 16) {
                // Word j holds mask first + j: pixel j / 2 of the first register for even j,
                // of the second for odd j.
                const __m256i masks = _mm256_add_epi16(
                    _mm256_set1_epi16(short(first)),
                    _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
                const auto lanes = merge_lanes::MergeCoverageOfLanes(
                    masks, _mm256_set1_epi16(short(alpha)), _mm256_set1_epi16(short(opacity)));
                alignas(32) uint16_t gains[16];
                alignas(32) int32_t weights[2][8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(gains), lanes.gained);
                _mm256_store_si256(reinterpret_cast<__m256i*>(weights[0]), lanes.firstWeight);
                _mm256_store_si256(reinterpret_cast<__m256i*>(weights[1]), lanes.secondWeight);
                for (int j = 0; j < 16; ++j) {
                    const int mask = first + j;
                    // A zero mask byte must give gain 0 and weight 0.
                    const MergeCoverage expected =
                        mask == 0 ? MergeCoverage{0, alpha, 0}
                                  : MergeCoverageOf(mask, opacity, alpha, weightClamp);
                    mismatches += alpha + gains[j] != expected.alpha ||
                                  weights[j % 2][j / 2] != expected.weight;
                }
            }
        }
    }
    return mismatches;
}

long MergeMoveTowardMismatches() {
    long mismatches = 0;
    for (int w = 0; w <= 256; ++w) {
        for (int d = 0; d < 256; ++d) {
            for (int first = 0; first < 256; first += 8) {
                alignas(32) Pixel32 below[8], above[8], moved[8];
                for (int k = 0; k < 8; ++k) {
                    const int c = first + k;
                    below[k] = MakePixel(d, c, d, k * 30);
                    above[k] = MakePixel(c, d, 255 - c, 255 - k);
                }
                const __m256i result = merge_lanes::MergeOneRegister<modes::Normal>(
                    _mm256_load_si256(reinterpret_cast<const __m256i*>(below)),
                    _mm256_load_si256(reinterpret_cast<const __m256i*>(above)),
                    _mm256_set1_epi32(w), _mm256_set1_epi32(5 << 24));
                _mm256_store_si256(reinterpret_cast<__m256i*>(moved), result);
                for (int k = 0; k < 8; ++k) {
                    Pixel32 expected = below[k];
                    MoveToward(expected, above[k], w);
                    mismatches += moved[k] != ColourWithAlpha(expected, Pixel32(k * 30 + 5) << 24);
                }
            }
        }
    }
    return mismatches;
}

}  // namespace quillon::lane_checks_avx2
