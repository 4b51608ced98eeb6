// The per-channel formulas whose result depends on the two bytes alone, held as 256 x 256 byte
// tables so that no row pays for a division or double maths per channel. Entry (d << 8) | s is
// the formula's c for destination byte d and source byte s. The tables are filled once while the
// library loads, before any export can run (channel_tables.cpp), and only read afterwards; the
// formulas stay the definition and a test compares every entry with them.
#pragma once

#include <cstdint>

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
// source pixel (0, or the alpha byte); `blended` may be either input. On SSE2 the entry indices
// come four pixels at a time: the source bytes unpacked below the destination bytes are the
// words (d << 8) | s of every channel.
inline void TableColours(const uint8_t* table, const uint32_t* destination, const uint32_t* source,
                         uint32_t* blended, int32_t count, uint32_t keptFromSource = 0) {
    int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        alignas(16) uint16_t entry[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(entry), _mm_unpacklo_epi8(s, d));
        _mm_store_si128(reinterpret_cast<__m128i*>(entry + 8), _mm_unpackhi_epi8(s, d));
        alignas(16) uint32_t kept[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(kept),
                        _mm_and_si128(s, _mm_set1_epi32(int32_t(keptFromSource))));
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            const uint16_t* channel = entry + 4 * k;
            blended[i + k] = uint32_t(table[channel[0]]) | uint32_t(table[channel[1]]) << 8 |
                             uint32_t(table[channel[2]]) << 16 | kept[k];
        }
    }
#endif
    for (; i < count; ++i) {
        blended[i] = TableColour(table, destination[i], source[i]) | (source[i] & keptFromSource);
    }
}

}  // namespace quillon::inline QUILLON_ISA
