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
            for (int first = 0; first < 256; first += 8) {
                const __m256i masks = _mm256_add_epi32(_mm256_set1_epi32(first),
                                                       _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
                const avx2::MergeCoverage8 lanes = avx2::MergeCoverageOf8(
                    masks, _mm256_set1_epi32(int32_t(MakePixel(1, 2, 3, alpha))),
                    _mm256_set1_epi32(opacity));
                alignas(32) int32_t alphas[8], weights[8];
                _mm256_store_si256(reinterpret_cast<__m256i*>(alphas), lanes.alpha);
                _mm256_store_si256(reinterpret_cast<__m256i*>(weights), lanes.weight);
                for (int k = 0; k < 8; ++k) {
                    const int mask = first + k;
                    // A zero mask byte must give the lower alpha and weight 0.
                    const MergeCoverage expected =
                        mask == 0 ? MergeCoverage{0, alpha, 0}
                                  : MergeCoverageOf(mask, opacity, alpha, weightClamp);
                    mismatches += alphas[k] != expected.alpha || weights[k] != expected.weight;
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
            for (int first = 0; first < 256; first += 16) {
                const __m256i c = _mm256_add_epi16(
                    _mm256_set1_epi16(short(first)),
                    _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
                alignas(32) uint16_t moved[16];
                _mm256_store_si256(reinterpret_cast<__m256i*>(moved),
                                   avx2::MoveTowardLanes(_mm256_set1_epi16(short(d)), c,
                                                         _mm256_set1_epi16(short(w))));
                for (int k = 0; k < 16; ++k) {
                    Pixel32 expected = MakePixel(d, 0, 0, 0);
                    MoveToward(expected, MakePixel(first + k, 0, 0, 0), w);
                    mismatches += moved[k] != ChannelOf(expected, kBlue);
                }
            }
        }
    }
    return mismatches;
}

}  // namespace quillon::lane_checks_avx2
