// The drop shadow's shading, four pixels at a time. Under strength v (1..1023) the light is
// T = 255 - v x (255 - density) / 1024: a transparent pixel turns black with alpha 255 - T, a
// pixel less opaque than T keeps its alpha and each colour byte c becomes c x T / 255, and
// the rest keep. Strength 0 casts nothing. Every lane is worked out and the four stored back,
// so scattered shapes cost no mispredicted branch per pixel.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "pixel.h"

namespace tamarind {

class ShadowShading {
  public:
    explicit ShadowShading(uint8_t density) : shade_(_mm_set1_epi32(255 - density)) {}

    // Shades pixels[0..3] under strengths[0..3]; one bit per pixel written, the first in bit 0.
    int ShadeFour(const int32_t* strengths, plugin::Pixel32* pixels) const {
        const __m128i group = Load(pixels);
        // No light exceeds 255, so four opaque pixels keep: inside a shape, where most groups
        // are, they cost no more than this test (and the branch follows the shape's runs).
        const __m128i opaque = _mm_cmpeq_epi32(_mm_srai_epi32(group, 24), _mm_set1_epi32(-1));
        if (_mm_movemask_ps(_mm_castsi128_ps(opaque)) == 15) return 0;
        const __m128i strength = Load(strengths);
        // v < 2^15 and the density's share under 2^16: one 16-bit multiply per lane.
        const __m128i light = _mm_sub_epi32(_mm_set1_epi32(255),
                                            _mm_srli_epi32(_mm_madd_epi16(strength, shade_), 10));
        const __m128i alpha = _mm_srli_epi32(group, 24);
        // The light is at least 1, so a transparent pixel is always less opaque than it.
        const __m128i written = _mm_and_si128(_mm_cmpgt_epi32(strength, _mm_setzero_si128()),
                                              _mm_cmpgt_epi32(light, alpha));
        const __m128i black = _mm_slli_epi32(_mm_sub_epi32(_mm_set1_epi32(255), light), 24);
        const __m128i shaded =
            Select(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()), black, Darkened(group, light));
        const __m128i result = Select(written, shaded, group);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), result);
        return _mm_movemask_ps(_mm_castsi128_ps(written));
    }

    // The same for the count (0..3) pixels at the end of a row.
    int ShadeFew(const int32_t* strengths, plugin::Pixel32* pixels, int32_t count) const {
        int32_t fewStrengths[4] = {};
        plugin::Pixel32 fewPixels[4] = {};
        std::memcpy(fewStrengths, strengths, std::size_t(count) * sizeof(int32_t));
        std::memcpy(fewPixels, pixels, std::size_t(count) * sizeof(plugin::Pixel32));
        const int written = ShadeFour(fewStrengths, fewPixels);
        std::memcpy(pixels, fewPixels, std::size_t(count) * sizeof(plugin::Pixel32));
        return written;
    }

  private:
    template <typename T>
    static __m128i Load(const T* four) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
    }
    static __m128i Select(__m128i mask, __m128i ifSet, __m128i ifClear) {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    }

    // Each colour byte c x light / 255, the alpha as it was: c x light is at most 65 025, and
    // below 2^16 x / 255 is (x x 0x8081) >> 23.
    static __m128i Darkened(__m128i group, __m128i light) {
        const __m128i words = _mm_packs_epi32(light, light);        // L0 L1 L2 L3 L0 L1 L2 L3
        const __m128i pairs = _mm_unpacklo_epi16(words, words);     // L0 L0 L1 L1 L2 L2 L3 L3
        const __m128i firstTwo = _mm_unpacklo_epi32(pairs, pairs);  // L0 x 4, L1 x 4
        const __m128i lastTwo = _mm_unpackhi_epi32(pairs, pairs);   // L2 x 4, L3 x 4
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = Scaled(_mm_unpacklo_epi8(group, zero), firstTwo);
        const __m128i high = Scaled(_mm_unpackhi_epi8(group, zero), lastTwo);
        const __m128i alphaBytes = _mm_set1_epi32(static_cast<int32_t>(~plugin::kColourMask));
        return Select(alphaBytes, group, _mm_packus_epi16(low, high));
    }
    static __m128i Scaled(__m128i bytes, __m128i light) {
        const __m128i product = _mm_mullo_epi16(bytes, light);
        return _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16(int16_t(0x8081))), 7);
    }

    __m128i shade_;
};

}  // namespace tamarind
