// The per-channel formulas whose result depends on the two bytes alone, held as 256 x 256 byte
// tables so that no row pays for a division or double maths per channel. Entry (d << 8) | s is
// the formula's c for destination byte d and source byte s. The tables are filled once while the
// library loads, before any export can run (channel_tables.cpp), and only read afterwards; the
// formulas stay the definition and a test compares every entry with them.
#pragma once

#include <cstdint>
#include <cstring>

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace quillon {

enum class ChannelTable : int {
    kMultiply,
    kScreen,
    kDivide,
    kOverlay,
    kHardlight,
    kColorDodge,
    kColorBurn,
    kSoftlight,
    kSsePairMultiply,
    kSseTailMultiply,
    kSsePairScreen,
    kSseTailScreen,
    kSsePairOverlay2,
    kSseTailOverlay2,
    kCount,
};

inline constexpr int kChannelTableCount = static_cast<int>(ChannelTable::kCount);
inline constexpr int kChannelTableSize = 256 * 256;

// Written only by the load-time builder.
alignas(64) extern uint8_t gChannelTables[kChannelTableCount][kChannelTableSize];

// Builds every table from its formula. Runs while the library loads; tests call it again to
// show that the result does not depend on the caller's floating-point state.
void BuildChannelTables();

}  // namespace quillon

namespace quillon::inline QUILLON_ISA {

inline const uint8_t* ChannelTableData(ChannelTable table) {
    return gChannelTables[static_cast<int>(table)];
}

// B, G and R of c for one pixel; the alpha byte of the result is 0. Channel k's entry is
// (d_k << 8) | s_k, taken from the packed pixels with one shift and one mask per operand.
inline uint32_t TableColour(const uint8_t* table, uint32_t destination, uint32_t source) {
    const uint32_t blue = table[(destination << 8 & 0xFF00) | (source & 0xFF)];
    const uint32_t green = table[(destination & 0xFF00) | (source >> 8 & 0xFF)];
    const uint32_t red = table[(destination >> 8 & 0xFF00) | (source >> 16 & 0xFF)];
    return blue | green << 8 | red << 16;
}

#if defined(__SSE2__)
// The first pass over n pixels (a multiple of 4): the source bytes unpacked below the
// destination bytes are the entry words (d << 8) | s of every channel, four to a pixel, in
// pixel order; each pixel's kept bits go to `blended` once both its inputs are read.
inline void EntryWords(const uint32_t* destination, const uint32_t* source, uint32_t* blended,
                       uint16_t* entries, int32_t n, uint32_t keptFromSource) {
    int32_t k = 0;
#if defined(__AVX2__)
    // Eight pixels at a time; the unpacks work within 128-bit halves, so the halves of their
    // results are put back in pixel order.
    const __m256i kept8 = _mm256_set1_epi32(int32_t(keptFromSource));
    for (; k + 8 <= n; k += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + k));
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + k));
        const __m256i low = _mm256_unpacklo_epi8(s, d), high = _mm256_unpackhi_epi8(s, d);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(entries + 4 * k),
                            _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(entries + 4 * k + 16),
                            _mm256_permute2x128_si256(low, high, 0x31));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(blended + k), _mm256_and_si256(s, kept8));
    }
#endif
    const __m128i kept = _mm_set1_epi32(int32_t(keptFromSource));
    for (; k < n; k += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + k));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(entries + 4 * k), _mm_unpacklo_epi8(s, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(entries + 4 * k + 8), _mm_unpackhi_epi8(s, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + k), _mm_and_si128(s, kept));
    }
}

// The second pass: every channel looked up with its entry word read back from memory, a plain
// load where taking the words out of the registers costs more than the look-up itself. The
// loads, not the ALU, bind here, so blue's and green's words come in one, and their colour
// bytes go out in one store, red's in another, beside the kept bits (none of which lie below
// the alpha byte).
inline void LookUpEntries(const uint8_t* table, const uint16_t* entries, uint32_t* blended,
                          int32_t n) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(blended);
#pragma GCC unroll 2
    for (int32_t k = 0; k < n; ++k) {
        const uint16_t* channel = entries + 4 * k;
        uint32_t blueAndGreen;
        std::memcpy(&blueAndGreen, channel, sizeof blueAndGreen);
        const uint16_t blueGreen =
            uint16_t(table[blueAndGreen & 0xFFFF] | table[blueAndGreen >> 16] << 8);
        std::memcpy(bytes + 4 * k, &blueGreen, sizeof blueGreen);
        bytes[4 * k + 2] = table[channel[2]];
    }
}
#endif

// c of n pixels, array in, array out, each with the bits of `keptFromSource` taken from its
// source pixel (0, or the alpha byte: no colour bits); `blended` may be either input. On SSE2
// runs of pixels go through the two passes above, the entry words of a run in a buffer on the
// stack. One copy out of line, on a 64-byte boundary, serves every family: inlined, its loops
// landed wherever the code around them put them, and the 32-bit build's look-ups ran 10 to 15 %
// slower or faster from one build to the next with the loop unchanged (measured).
[[gnu::noinline, gnu::aligned(64)]] inline void TableColours(const uint8_t* table, const uint32_t* destination, const uint32_t* source,
                         uint32_t* blended, int32_t count, uint32_t keptFromSource = 0) {
    int32_t i = 0;
#if defined(__SSE2__)
    constexpr int32_t kRun = 128;
    alignas(32) uint16_t entries[kRun * 4];
    while (count - i >= 4) {
        const int32_t run = count - i >= kRun ? kRun : (count - i) & ~3;
        EntryWords(destination + i, source + i, blended + i, entries, run, keptFromSource);
        LookUpEntries(table, entries, blended + i, run);
        i += run;
    }
#endif
    for (; i < count; ++i) {
        blended[i] = TableColour(table, destination[i], source[i]) | (source[i] & keptFromSource);
    }
}

}  // namespace quillon::inline QUILLON_ISA
