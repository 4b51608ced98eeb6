// The brush loop's AVX2 lane arithmetic against the scalar definition over every operand.
#include <immintrin.h>

#include "brush_row.h"
#include "lane_checks_avx2.h"

namespace quillon::lane_checks_avx2 {
namespace {

// Pixels whose new alpha or weight differ from CoverageOf, for eight (alpha, mask) pairs.
long CoverageMismatches(const int* alpha, const int32_t* mask, int32_t strength) {
    alignas(32) uint32_t pixels[8];
    for (int k = 0; k < 8; ++k) pixels[k] = MakePixel(k, 2 * k, 3 * k, alpha[k]);
    const avx2::Coverage8 lanes = avx2::CoverageOf8(
        _mm256_load_si256(reinterpret_cast<const __m256i*>(pixels)),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask)), _mm256_set1_epi32(strength));
    alignas(32) int32_t alphas[8], weights[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(alphas), lanes.alpha);
    _mm256_store_si256(reinterpret_cast<__m256i*>(weights), lanes.minusWeight);
    long mismatches = 0;
    for (int k = 0; k < 8; ++k) {
        const Coverage expected = CoverageOf(alpha[k], mask[k], strength);
        mismatches += alphas[k] != expected.alpha || -weights[k] != expected.weight;
    }
    return mismatches;
}

}  // namespace

long BrushCoverageMismatches() {
    long mismatches = 0;
    for (int first = 0; first < 256; first += 8) {
        const int alpha[8] = {first,     first + 1, first + 2, first + 3,
                              first + 4, first + 5, first + 6, first + 7};
        for (int32_t m = 0; m <= 256; ++m) {
            const int32_t mask[8] = {m, m, m, m, m, m, m, m};
            mismatches += CoverageMismatches(alpha, mask, 256);
        }
    }
    return mismatches;
}

long BrushOutOfContractCoverageMismatches() {
    const int32_t strengths[] = {256, 128, 1, 0, -256, 3000, 1 << 20, INT32_MIN, INT32_MAX};
    uint32_t state = 17;  // a fixed linear congruential sequence
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    long mismatches = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        int alpha[8];
        int32_t mask[8];
        for (int k = 0; k < 8; ++k) {
            alpha[k] = int(next() >> 24);
            mask[k] = trial % 2 == 0 ? int32_t(next()) : int32_t(next() % 70000) - 1000;
        }
        mismatches += CoverageMismatches(alpha, mask, strengths[trial % 9]);
    }
    return mismatches;
}

// The brush loop's mix on split bytes, for every destination, c and weight: each of the four
// channels of a pixel carries its own (d, c) and must come out as the pair step's mix, the alpha
// byte as the new alpha given.
long PairMixMismatches() {
    long mismatches = 0;
    for (int w = 0; w <= 256; ++w) {
        const __m256i minusWeight = _mm256_set1_epi32(-w);
        for (int d = 0; d < 256; ++d) {
            for (int first = 0; first < 256; first += 32) {
                alignas(32) uint32_t dst[8], colour[8], mixed[8];
                for (int k = 0; k < 8; ++k) {
                    const int c = first + 4 * k;
                    dst[k] = MakePixel(d, 255 - d, d ^ 0x5A, k);
                    colour[k] = MakePixel(c, c + 1, c + 2, c + 3);
                }
                const __m256i dstLanes = _mm256_load_si256(reinterpret_cast<const __m256i*>(dst));
                const avx2::ByteLanes split = avx2::SplitBytes(dstLanes);
                const avx2::ByteLanes c =
                    avx2::SplitBytes(_mm256_load_si256(reinterpret_cast<const __m256i*>(colour)));
                const avx2::ByteLanes fall = {_mm256_sub_epi16(split.even, c.even),
                                              _mm256_sub_epi16(split.odd, c.odd)};
                _mm256_store_si256(reinterpret_cast<__m256i*>(mixed),
                                   avx2::MixSplitBytes(dstLanes, fall,
                                                       avx2::PackedCoverage(
                                                           {_mm256_set1_epi32(200), minusWeight})));
                for (int k = 0; k < 8; ++k) {
                    const int c0 = first + 4 * k;
                    mismatches += mixed[k] != MakePixel(PairMixChannel(d, c0, w),
                                                        PairMixChannel(255 - d, c0 + 1, w),
                                                        PairMixChannel(d ^ 0x5A, c0 + 2, w), 200);
                }
            }
        }
    }
    return mismatches;
}

// The byte-wise colours of the lane modes against their pair formulas, for every (d, s).
template <class Shared>
long ByteColourMismatches() {
    using Mode = sse::SameAtEveryPosition<Shared>;
    long mismatches = 0;
    for (int d = 0; d < 256; ++d) {
        for (int first = 0; first < 256; first += 32) {
            alignas(32) uint8_t source[32], colour[32];
            for (int k = 0; k < 32; ++k) source[k] = uint8_t(first + k);
            _mm256_store_si256(reinterpret_cast<__m256i*>(colour),
                               brush::ByteColourOf<Mode>::Of(
                                   _mm256_set1_epi8(char(d)),
                                   _mm256_load_si256(reinterpret_cast<__m256i*>(source))));
            for (int k = 0; k < 32; ++k) {
                mismatches += colour[k] != Mode::PairChannel(d, first + k);
            }
        }
    }
    return mismatches;
}

long BrushByteColourMismatches() {
    return ByteColourMismatches<modes::Add>() + ByteColourMismatches<modes::Subtract>() +
           ByteColourMismatches<modes::And>() + ByteColourMismatches<modes::Or>() +
           ByteColourMismatches<modes::Xor>() + ByteColourMismatches<modes::Brighten>() +
           ByteColourMismatches<modes::Darken>();
}

}  // namespace quillon::lane_checks_avx2
