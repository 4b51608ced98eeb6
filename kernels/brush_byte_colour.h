// The brush modes whose c is one byte operation on whole pixels: saturating add and subtract,
// byte maximum and minimum, the bitwise ones. Each gives per byte exactly its channel formula,
// so c of a whole register costs one instruction before any widening, at either width.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include "blend_arithmetic.h"
#include "sse_lane_modes.h"

namespace quillon::inline QUILLON_ISA::brush {

template <class Shared>
struct ByteColour {};

#if defined(__AVX2__)
#define QUILLON_BRUSH_BYTE_COLOUR_256(op)     \
    static __m256i Of(__m256i d, __m256i s) { \
        return op(d, s);                      \
    }
#else
#define QUILLON_BRUSH_BYTE_COLOUR_256(op)
#endif
#define QUILLON_BRUSH_BYTE_COLOUR(mode, op128, op256)                   \
    template <>                                                         \
    struct ByteColour<modes::mode> {                                    \
        static __m128i Of(__m128i d, __m128i s) { return op128(d, s); } \
        QUILLON_BRUSH_BYTE_COLOUR_256(op256)                            \
    };
QUILLON_BRUSH_BYTE_COLOUR(Add, _mm_adds_epu8, _mm256_adds_epu8)
QUILLON_BRUSH_BYTE_COLOUR(Subtract, _mm_subs_epu8, _mm256_subs_epu8)
QUILLON_BRUSH_BYTE_COLOUR(And, _mm_and_si128, _mm256_and_si256)
QUILLON_BRUSH_BYTE_COLOUR(Or, _mm_or_si128, _mm256_or_si256)
QUILLON_BRUSH_BYTE_COLOUR(Xor, _mm_xor_si128, _mm256_xor_si256)
QUILLON_BRUSH_BYTE_COLOUR(Brighten, _mm_max_epu8, _mm256_max_epu8)
QUILLON_BRUSH_BYTE_COLOUR(Darken, _mm_min_epu8, _mm256_min_epu8)
#undef QUILLON_BRUSH_BYTE_COLOUR
#undef QUILLON_BRUSH_BYTE_COLOUR_256

// Mode is the pair step's mode (brush::Paint<...>::Pair).
template <class Mode>
struct ByteColourOf {};
template <class Shared>
struct ByteColourOf<sse::SameAtEveryPosition<Shared>> : ByteColour<Shared> {};
template <class Mode>
concept ByteColourMode = requires(__m128i v) {
    ByteColourOf<Mode>::Of(v, v);
};

}  // namespace quillon::inline QUILLON_ISA::brush

#endif
