// The SSE family's row kernels: every pixel takes the weight the host's table gives for the
// source's alpha, and goes through the pair step, except the last pixel of an odd row, which
// gets the mode's tail formula with the same +128 combination. The destination's alpha never
// changes. The scalar loop below is the definition; the vector loop does four pairs at a time,
// then two, then one.
#pragma once

#include <cstdint>

#include "blend_arithmetic.h"
#include "colour_batch.h"
#include "isa_namespace.h"
#include "pair_step.h"
#include "pair_step_sse2.h"
#include "row_weight_lanes.h"
#include "row_weights.h"
#include "simd_level.h"
#include "sse_lane_modes.h"

namespace quillon::inline QUILLON_ISA {

// The definition, also the tail of the vector path: it may start at any even pixel of a row.
template <class Mode, class Weights>
void SseRowScalar(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    const int32_t paired = PairedPixels(count);
    for (int32_t i = 0; i < paired; ++i) {
        const Pixel32 c = PairColour<Mode>(destination[i], source[i]);
        destination[i] = PairMix(destination[i], c, weights(source[i]));
    }
    if (paired < count) {
        const int32_t last = count - 1;
        const Pixel32 c = TailColour<Mode>(destination[last], source[last]);
        destination[last] = PairMix(destination[last], c, weights(source[last]));
    }
}

#if defined(__SSE2__)
// The pair step on kPixels (2 or 4) pixels with their weights for the colour lanes.
template <class Mode, int kPixels, class Weights>
inline void SseBlendGroup(Pixel32* destination, const Pixel32* source, const Weights& weights) {
    const __m128i dst = sse2::LoadWords<kPixels>(destination);
    const __m128i src = sse2::LoadWords<kPixels>(source);
    sse2::StorePixels<kPixels>(
        destination, sse2::PairStepBytes<Mode, kPixels>(destination, source, dst, src, weights));
}

#if defined(__AVX2__)
// Eight pixels in one register, with their weights for the colour lanes.
template <class Mode, class Weights>
inline void SseBlendEight(Pixel32* destination, const Pixel32* source, const Weights& weights) {
    const __m256i dst = lanes::Load<__m256i>(destination);
    const __m256i src = lanes::Load<__m256i>(source);
    lanes::Store(destination, sse2::PairStepBytes<Mode, 8>(destination, source, dst, src, weights));
}
#endif

#if defined(__i386__) && defined(__AVX2__)
// The table entries of eight pixels as 32-bit words, built two by two and joined by
// interleaves: two inserts fewer than four in a row, for two more shuffles. The modes of the
// shared lane forms spend little else per group, and the inserts bound their loops (Normal
// about 4 % faster); the others are bound by their own shuffles and shifts, and the two more
// cost them about as much (measured), so they keep the inserts in a row.
template <class Mode>
constexpr bool kTableWordsByPairs = false;
template <class Shared>
constexpr bool kTableWordsByPairs<sse::SameAtEveryPosition<Shared>> = true;

[[gnu::always_inline]] inline __m256i TableWordsByPairs8(TableWeights weights,
                                                         const Pixel32* source) {
    const auto pair = [&](int k) {
        return _mm_insert_epi32(_mm_cvtsi32_si128(weights(source[k])), weights(source[k + 1]), 1);
    };
    const __m128i first = _mm_unpacklo_epi64(pair(0), pair(2));
    const __m128i second = _mm_unpacklo_epi64(pair(4), pair(6));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}
#endif

#if defined(__i386__) || !defined(__AVX2__)
// A group of four or eight pixels whose weights go from the table straight into their lanes, so
// that the few general registers of i686 hold one index at a time (see TableWords4), and are
// spread over the colour lanes of a half only when the half is mixed. The SSE2 level of x86-64
// takes the same way: the 16-bit inserts and word shuffles cost fewer instructions than pairing
// the weights in general registers (measured).
template <class Mode, int kPixels>
inline void SseBlendFromTable(Pixel32* destination, const Pixel32* source, TableWeights weights) {
    static_assert(kPixels == 4 || kPixels == 8);
    if constexpr (kPixels == 4) {
        SseBlendGroup<Mode, 4>(
            destination, source,
            sse2::ColourLanePairedHalfWords{TableHalfWordsByPair4(weights, source)});
    } else {
#if defined(__AVX2__)
        // At AVX2 one byte shuffle per half spreads the 32-bit words (measured faster than
        // the half-words' interleaves here).
        if constexpr (kTableWordsByPairs<Mode>) {
            SseBlendEight<Mode>(destination, source,
                                sse2::ColourLaneWords{TableWordsByPairs8(weights, source)});
        } else {
            SseBlendEight<Mode>(destination, source,
                                sse2::ColourLaneWords{TableWords(weights, source, __m256i{})});
        }
#else
        SseBlendFromTable<Mode, 4>(destination, source, weights);
        SseBlendFromTable<Mode, 4>(destination + 4, source + 4, weights);
#endif
    }
}
#endif

#if !defined(__AVX2__)
// Each alpha's colour-lane weights as one 64-bit entry, (w, w, w, 0) in 16-bit lanes, w being the
// low 16 bits of the host's entry as on every path. Built once for a long row, it gives each
// widened half its weights by two 64-bit loads, in place of the inserts and word shuffles that
// share their ports with the lane formulas' shifts and shuffles at the SSE2 level.
struct ColourLaneTable {
    // Building it takes about what 700 pixels save (from the rates with and without it).
    static constexpr int32_t kWorthFrom = 1024;

    explicit ColourLaneTable(const int32_t* table) {
        const __m128i lowHalves = _mm_set1_epi32(0xFFFF);
        for (int alpha = 0; alpha < 256; alpha += 4) {
            const __m128i words = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + alpha)), lowHalves);
            StoreEntries(alpha, _mm_unpacklo_epi32(words, words));
            StoreEntries(alpha + 2, _mm_unpackhi_epi32(words, words));
        }
    }
    // The weights of two pixels' colour lanes, as WidenLow or WidenHigh leave them.
    [[gnu::always_inline]] __m128i Pair(Pixel32 first, Pixel32 second) const {
        const __m128 low = _mm_castsi128_ps(_mm_loadl_epi64(Entry(first)));
        return _mm_castps_si128(_mm_loadh_pi(low, reinterpret_cast<const __m64*>(Entry(second))));
    }

  private:
    // (w, 0, w, 0) of two alphas to their entries (w, w, w, 0).
    void StoreEntries(int alpha, __m128i doubled) {
        constexpr int kThreeAndZero = _MM_SHUFFLE(1, 0, 0, 0);
        const __m128i entries =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(doubled, kThreeAndZero), kThreeAndZero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes_ + alpha * 4), entries);
    }
    const __m128i* Entry(Pixel32 pixel) const {
        return reinterpret_cast<const __m128i*>(lanes_ + AlphaOf(pixel) * 4);
    }

    uint16_t lanes_[256 * 4];
};

// The host's table for the scalar steps, and its colour-lane entries for the groups.
struct ColourLaneTableWeights {
    TableWeights table;
    const ColourLaneTable* lanes;
    int32_t operator()(Pixel32 source) const { return table(source); }
};

// The entries of a group of four, read when the step mixes each half: taken before the lane
// formulas, they held two registers of eight across them (an i686 loop spilled them).
struct ColourLaneEntries {
    static constexpr bool kReadWhenMixed = true;
    const ColourLaneTable* lanes;
    const Pixel32* source;
};
template <bool kHigh>
[[gnu::always_inline]] inline __m128i HalfOf(const ColourLaneEntries& weights) {
    constexpr int kFirst = kHigh ? 2 : 0;
    return weights.lanes->Pair(weights.source[kFirst], weights.source[kFirst + 1]);
}

template <class Mode, int kPixels>
inline void SseBlendFromTable(Pixel32* destination, const Pixel32* source,
                              const ColourLaneTableWeights& weights) {
    for (int first = 0; first < kPixels; first += 4) {
        SseBlendGroup<Mode, 4>(destination + first, source + first,
                               ColourLaneEntries{weights.lanes, source + first});
    }
}
#endif

// Runs the pair step over the paired pixels and returns how many it did (an even number).
// Groups of eight share the gathering of their weights. A mode without lane formulas gets its
// colours in batches and is blended as Normal over them: the same c, the same weights. The rows
// of a big image come from memory, and the lane modes do too little work per line for the
// hardware's prefetching to keep up; over the batches of colours, which are in cache, the
// requests would only cost.
template <class Mode, class Weights, bool kPrefetch = true>
int32_t SseRowSse2(Pixel32* destination, const Pixel32* source, int32_t count, Weights weights) {
    if constexpr (BatchColourMode<Mode>) {
        const int32_t paired = PairedPixels(count);
        ThroughColourChunks<Mode>(destination, source, paired,
                                  [&](int32_t first, const Pixel32* colours, int32_t pixels) {
                                      SseRowSse2<sse::Normal, Weights, false>(
                                          destination + first, colours, pixels, weights);
                                  });
        return paired;
    }
    return sse2::ForEachPairGroup<8>(count, [&]<int kPixels>(int32_t i) {
        // Both rows' lines far ahead, once per line: early enough to keep pace with memory on
        // a big image, at one test per group in cache (measured against the near distance, and
        // against asking at every group).
        if constexpr (kPrefetch && kPixels == 8) {
            if (i % 16 == 0) {
                lanes::PrefetchFarAhead(source, i);
                lanes::PrefetchFarAhead(destination, i);
            }
        }
#if defined(__i386__) || !defined(__AVX2__)
        if constexpr (kPixels >= 4) {
            SseBlendFromTable<Mode, kPixels>(destination + i, source + i, weights);
            return;
        }
#endif
        alignas(32) int32_t w[8] = {};
        for (int k = 0; k < kPixels; ++k) w[k] = weights(source[i + k]);
#if defined(__AVX2__)
        if constexpr (kPixels == 8) {
            SseBlendEight<Mode>(destination + i, source + i,
                                lanes::SpreadOverColourLanes(lanes::Load<__m256i>(w)));
            return;
        }
#endif
        if constexpr (kPixels == 8) {
            const sse2::EightLaneWeights spread = sse2::SpreadColourWeights8(w);
            SseBlendGroup<Mode, 4>(destination + i, source + i, spread.first);
            SseBlendGroup<Mode, 4>(destination + i + 4, source + i + 4, spread.second);
        } else {
            SseBlendGroup<Mode, kPixels>(destination + i, source + i,
                                         sse2::SpreadColourWeights(w[0], w[1], w[2], w[3]));
        }
    });
}
#endif

template <class Mode>
struct SseRow {
    static void Run(Pixel32* destination, const Pixel32* source, int32_t count,
                    const int32_t* table) {
        if (count <= 0) return;
        const TableWeights weights{table};
#if defined(__SSE2__)
        if (lanes::VectorLoopsActive()) {
#if !defined(__AVX2__)
            if (count >= ColourLaneTable::kWorthFrom) {
                const ColourLaneTable lanes(table);
                const int32_t done = SseRowSse2<Mode>(destination, source, count,
                                                      ColourLaneTableWeights{weights, &lanes});
                SseRowScalar<Mode>(destination + done, source + done, count - done, weights);
                return;
            }
#endif
            const int32_t done = SseRowSse2<Mode>(destination, source, count, weights);
            SseRowScalar<Mode>(destination + done, source + done, count - done, weights);
            return;
        }
#endif
        SseRowScalar<Mode>(destination, source, count, weights);
    }
};

}  // namespace quillon::inline QUILLON_ISA
