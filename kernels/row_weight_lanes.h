// The weights of a register of pixels spread over the 16-bit lanes of each pixel, in the order
// WidenLow and WidenHigh leave the pixels, for the vector paths: the table's entry for each
// source alpha, or the row's one weight. Only the low 16 bits of a weight reach the lanes.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>

#include "blend_arithmetic.h"
#include "row_weights.h"
#include "sse2_lanes.h"
#include "vector_lanes.h"

namespace quillon::inline QUILLON_ISA {

// i686, and the SSE2 level of x86-64, whose SSE rows gather their weights the same way.
#if defined(__i386__) || !defined(__AVX2__)
// The table entries of four pixels as 32-bit words. i686 has seven general registers: reading
// every alpha of a group before the first table load (what the compiler does with a plain loop)
// spills the indices, so each entry goes into its lane straight from the table, one index live
// at a time. Forced inline: called from the SSE rows' loop otherwise, with its vzeroupper.
[[gnu::always_inline]] inline __m128i TableWords4(TableWeights weights, const Pixel32* source) {
#if defined(__SSE4_1__)
    __m128i words = _mm_cvtsi32_si128(weights(source[0]));
    words = _mm_insert_epi32(words, weights(source[1]), 1);
    words = _mm_insert_epi32(words, weights(source[2]), 2);
    return _mm_insert_epi32(words, weights(source[3]), 3);
#else
    const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(weights(source[0])),
                                           _mm_cvtsi32_si128(weights(source[1])));
    const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(weights(source[2])),
                                            _mm_cvtsi32_si128(weights(source[3])));
    return _mm_unpacklo_epi64(low, high);
#endif
}

// The low 16 bits of the table entries of four pixels, one per 16-bit lane 0..3: each entry
// goes into its lane straight from the table (pinsrw reads the low half of the entry), with no
// masking and no general register held.
[[gnu::always_inline]] inline __m128i TableHalfWords4(TableWeights weights, const Pixel32* source) {
    __m128i words = _mm_cvtsi32_si128(weights(source[0]));
    words = _mm_insert_epi16(words, weights(source[1]), 1);
    words = _mm_insert_epi16(words, weights(source[2]), 2);
    return _mm_insert_epi16(words, weights(source[3]), 3);
}

// The same four entries laid out for one word shuffle per 64-bit half: pixels 0 and 2 in lanes
// 0 and 1, pixels 1 and 3 in lanes 4 and 5, zero in lanes 2, 3, 6 and 7 (the first load clears
// them, and its upper half-word is overwritten).
[[gnu::always_inline]] inline __m128i TableHalfWordsByPair4(TableWeights weights,
                                                            const Pixel32* source) {
    __m128i words = _mm_cvtsi32_si128(weights(source[0]));
    words = _mm_insert_epi16(words, weights(source[2]), 1);
    words = _mm_insert_epi16(words, weights(source[1]), 4);
    return _mm_insert_epi16(words, weights(source[3]), 5);
}

// Four half-words (lanes 0..3) each spread over the four lanes of its pixel: two interleaves of
// the doubled words, where the 32-bit words need a mask, a shift and an or first.
template <class V>
[[gnu::always_inline]] inline lanes::Halves<V> SpreadHalfWords(V halfWords) {
    const V doubled = lanes::InterleaveLow16(halfWords, halfWords);
    return {lanes::InterleaveLow32(doubled, doubled), lanes::InterleaveHigh32(doubled, doubled)};
}

// The table entries of a register of pixels as 32-bit words, four by four.
[[gnu::always_inline]] inline __m128i TableWords(TableWeights weights, const Pixel32* source,
                                                 __m128i) {
    return TableWords4(weights, source);
}
#if defined(__AVX2__)
[[gnu::always_inline]] inline __m256i TableWords(TableWeights weights, const Pixel32* source,
                                                 __m256i) {
    const __m128i first = TableWords4(weights, source);
    const __m128i second = TableWords4(weights, source + 4);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}
#endif
#endif

// The table is read at the same entries as the scalar path reads it, whatever they hold. Each
// weight goes to a general register and from there to its lanes: faster than storing the
// weights and loading them as one vector (measured), whose load waits for the stores.
inline lanes::Halves128 SpreadPixelWeights(TableWeights weights, const Pixel32* source, __m128i) {
#if defined(__i386__)
    return SpreadHalfWords(TableHalfWords4(weights, source));
#else
    return sse2::SpreadWeights(weights(source[0]), weights(source[1]), weights(source[2]),
                               weights(source[3]));
#endif
}
#if defined(__AVX2__)
#if !defined(__i386__)
// The entry of the k-th pixel, its low 16 bits in every lane: one broadcast load from the table.
[[gnu::always_inline]] inline __m256i BroadcastTableWeight(TableWeights weights,
                                                           const Pixel32* source, int k) {
    return _mm256_set1_epi16(static_cast<int16_t>(weights(source[k])));
}

// The weights of four pixels, one per 64-bit lane in this order, blended from their broadcasts.
[[gnu::always_inline]] inline __m256i BlendPixelWeights(TableWeights weights, const Pixel32* source,
                                                        int first, int second, int third,
                                                        int fourth) {
    const __m256i low = _mm256_blend_epi32(BroadcastTableWeight(weights, source, first),
                                           BroadcastTableWeight(weights, source, second), 0x0C);
    const __m256i high = _mm256_blend_epi32(BroadcastTableWeight(weights, source, third),
                                            BroadcastTableWeight(weights, source, fourth), 0xC0);
    return _mm256_blend_epi32(low, high, 0xF0);
}
#endif

// Eight weights. On x86-64 each entry is broadcast from the table and the halves are blended
// together: loads and blends only, where gathering the entries into one register and spreading
// it costs a shuffle per entry (measured faster, and the vector gather is slower than either).
// Forced inline: out of line, the weights fetched ahead of the blend go through memory.
[[gnu::always_inline]] inline lanes::Halves256 SpreadPixelWeights(TableWeights weights,
                                                                  const Pixel32* source, __m256i) {
#if defined(__i386__)
    // The byte shuffles of SpreadOverPixels hold two controls in vector registers, of which
    // i686 has eight.
    const __m128i first = TableHalfWords4(weights, source);
    const __m128i second = TableHalfWords4(weights, source + 4);
    return SpreadHalfWords(_mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1));
#else
    // WidenLow leaves pixels 0, 1 | 4, 5 and WidenHigh 2, 3 | 6, 7, one per 64-bit lane.
    return {BlendPixelWeights(weights, source, 0, 1, 4, 5),
            BlendPixelWeights(weights, source, 2, 3, 6, 7)};
#endif
}
#endif

template <class V>
inline lanes::Halves<V> SpreadPixelWeights(RowWeight weights, const Pixel32*, V) {
    const V w = lanes::Splat16<V>(weights.weight);
    return {w, w};
}

// How many registers of a row ahead of their blend the weights are fetched. A table entry takes
// a while to reach the lanes; fetched two registers early, it arrives while the registers in
// between are blended (measured faster than fetching each register's own, and than one ahead).
// i686 has too few vector registers to hold spread weights ahead (its MMX loop holds them
// unspread, mmx_direct_vector.h), and the SSE2 loop was not measured with them; one weight for
// the row needs no fetching.
template <class V, class Weights>
constexpr int kWeightRegistersAhead = 0;
#if defined(__AVX2__) && !defined(__i386__)
template <class V>
requires(sizeof(V) == sizeof(__m256i)) constexpr int kWeightRegistersAhead<V, TableWeights> = 2;
#endif

// The prefetches of a loop over the source and destination streams, at pixel index i of a
// register. A loop whose weights are fetched ahead is called once per line (see
// ForEachRegisterWithWeights) and asks with no test, further ahead (lanes::PrefetchFarAhead);
// the others are called for every register and ask once per line.
template <int kAhead>
[[gnu::always_inline]] inline void PrefetchStreams(const Pixel32* source,
                                                   const Pixel32* destination, int32_t i) {
    if constexpr (kAhead > 0) {
        lanes::PrefetchFarAhead(source, i);
        lanes::PrefetchFarAhead(destination, i);
    } else {
        lanes::PrefetchAhead(source, i);
        lanes::PrefetchAhead(destination, i);
    }
}

// Calls step(index, weights) for the registers 0 .. count - 1 of a row, in order, with the
// weights fetch(index) gives, each fetched kAhead (0 or 2) registers before its step, and
// prefetch(index) before the step of every register or, with weights fetched ahead, of every
// second one. That loop runs two registers a turn: two registers of eight pixels are one cache
// line of each stream, so each line is asked for once with no test, and each register's weights
// go where the ones just used were, with no copies between registers (measured: 4 to 15 % faster
// than one register a turn with a request at each). The weights of a register are read before
// that register is written, and no step writes the pixels of another, so a row blended onto
// itself gives what it gives one register at a time.
template <int kAhead, class Prefetch, class Fetch, class Step>
[[gnu::always_inline]] inline void ForEachRegisterWithWeights(int32_t count, Prefetch&& prefetch,
                                                              Fetch&& fetch, Step&& step) {
    static_assert(kAhead == 0 || kAhead == 2);
    int32_t index = 0;
    if constexpr (kAhead == 2) {
        if (count < 2) {
            if (count == 1) step(0, fetch(0));
            return;
        }
        // Named registers, not an array: the compiler keeps them out of memory.
        auto first = fetch(0);
        auto second = fetch(1);
        for (; index + 4 <= count; index += 2) {
            prefetch(index);
            step(index, first);
            first = fetch(index + 2);
            step(index + 1, second);
            second = fetch(index + 3);
        }
        if (index + 3 == count) {
            const auto third = fetch(index + 2);
            step(index, first);
            step(index + 1, second);
            step(index + 2, third);
        } else {
            step(index, first);
            step(index + 1, second);
        }
        return;
    }
    for (; index < count; ++index) {
        prefetch(index);
        step(index, fetch(index));
    }
}

}  // namespace quillon::inline QUILLON_ISA

#endif
