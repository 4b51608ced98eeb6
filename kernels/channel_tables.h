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
#include <emmintrin.h>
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

// c of n pixels, array in, array out, each with the bits of `keptFromSource` taken from its
// source pixel (0, or the alpha byte); `blended` may be either input. On SSE2 a run of pixels
// goes in two passes. The first unpacks the source bytes below the destination bytes, four
// pixels at a time, which makes the words (d << 8) | s of every channel, and stores them in a
// buffer on the stack; it also writes each pixel's kept bits, once both its inputs are read.
// The second looks every channel up with its word read back from that buffer (a plain load,
// where taking the words out of the registers costs more than the look-up itself) and adds
// the three bytes to the kept bits.
inline void TableColours(const uint8_t* table, const uint32_t* destination, const uint32_t* source,
                         uint32_t* blended, int32_t count, uint32_t keptFromSource = 0) {
    int32_t i = 0;
#if defined(__SSE2__)
    constexpr int32_t kRun = 128;
    alignas(16) uint16_t entries[kRun * 4];
    const __m128i kept = _mm_set1_epi32(int32_t(keptFromSource));
    while (count - i >= 4) {
        const int32_t run = count - i >= kRun ? kRun : (count - i) & ~3;
        for (int32_t k = 0; k < run; k += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i + k));
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + k));
            _mm_store_si128(reinterpret_cast<__m128i*>(entries + 4 * k), _mm_unpacklo_epi8(s, d));
            _mm_store_si128(reinterpret_cast<__m128i*>(entries + 4 * k + 8),
                            _mm_unpackhi_epi8(s, d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + i + k), _mm_and_si128(s, kept));
        }
#pragma GCC unroll 2
        for (int32_t k = 0; k < run; ++k) {
            const uint16_t* channel = entries + 4 * k;
            uint32_t blueAndGreen;  // one load for two words: the loads, not the ALU, bind here
            std::memcpy(&blueAndGreen, channel, sizeof blueAndGreen);
            blended[i + k] |= uint32_t(table[blueAndGreen & 0xFFFF]) |
                              uint32_t(table[blueAndGreen >> 16]) << 8 |
                              uint32_t(table[channel[2]]) << 16;
        }
        i += run;
    }
#endif
    for (; i < count; ++i) {
        blended[i] = TableColour(table, destination[i], source[i]) | (source[i] & keptFromSource);
    }
}

}  // namespace quillon::inline QUILLON_ISA
