// The lane operations of the vector paths, once for each register width: __m128i (SSE2, four
// pixels) and, in the AVX2 units, __m256i (eight pixels). A vector step written with these is
// written once and compiled for both. The 256-bit forms work within each 128-bit half, as the
// AVX2 instructions do: widening the pixels of a register gives pixels 0, 1 (| 4, 5) in the low
// lanes and 2, 3 (| 6, 7) in the high ones, narrowing puts them back in place, and weights are
// spread to match (SpreadOverPixels).
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include <cstdint>

#include "simd_level.h"

namespace quillon::inline QUILLON_ISA::lanes {

// The widest register of this unit's instruction set.
#if defined(__AVX2__)
using Widest = __m256i;
#else
using Widest = __m128i;
#endif
// Whether a narrower register follows the widest one over what is left of a row.
constexpr bool kHasNarrower = sizeof(Widest) > sizeof(__m128i);

// Whether the vector loops run. The AVX2 units are entered only at their level; everywhere
// else SSE2 and above run them.
inline bool VectorLoopsActive() {
#if defined(__AVX2__)
    return true;
#else
    return ActiveSimdLevel() >= SimdLevel::kSse2;
#endif
}

// Pixels per register.
template <class V>
constexpr int kPixels = int(sizeof(V) / 4);

#define QUILLON_LANES_128(name, op)             \
    inline __m128i name(__m128i a, __m128i b) { \
        return op(a, b);                        \
    }
#if defined(__AVX2__)
#define QUILLON_LANES(name, op128, op256)       \
    QUILLON_LANES_128(name, op128)              \
    inline __m256i name(__m256i a, __m256i b) { \
        return op256(a, b);                     \
    }
#else
#define QUILLON_LANES(name, op128, op256) QUILLON_LANES_128(name, op128)
#endif

// Byte lanes: the sum and difference modulo 256, the unsigned saturating sum and difference,
// and the unsigned minimum and maximum.
QUILLON_LANES(AddBytes, _mm_add_epi8, _mm256_add_epi8)
QUILLON_LANES(SubBytes, _mm_sub_epi8, _mm256_sub_epi8)
QUILLON_LANES(AddSaturateBytes, _mm_adds_epu8, _mm256_adds_epu8)
QUILLON_LANES(SubSaturateBytes, _mm_subs_epu8, _mm256_subs_epu8)
QUILLON_LANES(MinBytes, _mm_min_epu8, _mm256_min_epu8)  // unsigned
QUILLON_LANES(MaxBytes, _mm_max_epu8, _mm256_max_epu8)  // unsigned
QUILLON_LANES(Add16, _mm_add_epi16, _mm256_add_epi16)
QUILLON_LANES(Sub16, _mm_sub_epi16, _mm256_sub_epi16)
QUILLON_LANES(MulLow16, _mm_mullo_epi16, _mm256_mullo_epi16)           // the low 16 bits
QUILLON_LANES(MulHighUnsigned16, _mm_mulhi_epu16, _mm256_mulhi_epu16)  // the high 16 bits
// Adjacent signed 16-bit products summed into each 32-bit lane.
QUILLON_LANES(MulAddPairs16, _mm_madd_epi16, _mm256_madd_epi16)
QUILLON_LANES(SubSaturate16, _mm_subs_epu16, _mm256_subs_epu16)
// Signed: exact only where both lanes are below 2^15.
QUILLON_LANES(MinSigned16, _mm_min_epi16, _mm256_min_epi16)
QUILLON_LANES(MaxSigned16, _mm_max_epi16, _mm256_max_epi16)
QUILLON_LANES(GreaterSigned16, _mm_cmpgt_epi16, _mm256_cmpgt_epi16)
QUILLON_LANES(Add32, _mm_add_epi32, _mm256_add_epi32)
QUILLON_LANES(GreaterSigned32, _mm_cmpgt_epi32, _mm256_cmpgt_epi32)
QUILLON_LANES(And, _mm_and_si128, _mm256_and_si256)
QUILLON_LANES(Or, _mm_or_si128, _mm256_or_si256)
QUILLON_LANES(Xor, _mm_xor_si128, _mm256_xor_si256)
QUILLON_LANES(AndNot, _mm_andnot_si128, _mm256_andnot_si256)  // ~a & b
QUILLON_LANES(InterleaveLow8, _mm_unpacklo_epi8, _mm256_unpacklo_epi8)
QUILLON_LANES(InterleaveHigh8, _mm_unpackhi_epi8, _mm256_unpackhi_epi8)
QUILLON_LANES(InterleaveLow16, _mm_unpacklo_epi16, _mm256_unpacklo_epi16)
QUILLON_LANES(InterleaveHigh16, _mm_unpackhi_epi16, _mm256_unpackhi_epi16)
QUILLON_LANES(InterleaveLow32, _mm_unpacklo_epi32, _mm256_unpacklo_epi32)
QUILLON_LANES(InterleaveHigh32, _mm_unpackhi_epi32, _mm256_unpackhi_epi32)
QUILLON_LANES(PackUnsigned16, _mm_packus_epi16, _mm256_packus_epi16)
QUILLON_LANES(PackSigned32, _mm_packs_epi32, _mm256_packs_epi32)
#if defined(__AVX2__)
// Adjacent products of unsigned bytes (a) by signed bytes (b), summed with signed saturation
// into each 16-bit lane.
QUILLON_LANES(MulAddBytes, _mm_maddubs_epi16, _mm256_maddubs_epi16)
#endif

#undef QUILLON_LANES
#undef QUILLON_LANES_128

// Shifts by a constant count, logical unless named otherwise.
template <int kBits>
inline __m128i ShiftRight16(__m128i a) {
    return _mm_srli_epi16(a, kBits);
}
template <int kBits>
inline __m128i ShiftLeft16(__m128i a) {
    return _mm_slli_epi16(a, kBits);
}
template <int kBits>
inline __m128i ShiftRight32(__m128i a) {
    return _mm_srli_epi32(a, kBits);
}
template <int kBits>
inline __m128i ShiftLeft32(__m128i a) {
    return _mm_slli_epi32(a, kBits);
}
template <int kBits>
inline __m128i ShiftRightArithmetic32(__m128i a) {
    return _mm_srai_epi32(a, kBits);
}
#if defined(__AVX2__)
template <int kBits>
inline __m256i ShiftRight16(__m256i a) {
    return _mm256_srli_epi16(a, kBits);
}
template <int kBits>
inline __m256i ShiftLeft16(__m256i a) {
    return _mm256_slli_epi16(a, kBits);
}
template <int kBits>
inline __m256i ShiftRight32(__m256i a) {
    return _mm256_srli_epi32(a, kBits);
}
template <int kBits>
inline __m256i ShiftLeft32(__m256i a) {
    return _mm256_slli_epi32(a, kBits);
}
template <int kBits>
inline __m256i ShiftRightArithmetic32(__m256i a) {
    return _mm256_srai_epi32(a, kBits);
}
#endif

// Constants in every lane.
template <class V>
V Splat16(int value);
template <class V>
V Splat32(int32_t value);
template <class V>
V Splat8(int value);
template <>
inline __m128i Splat16<__m128i>(int value) {
    return _mm_set1_epi16(static_cast<int16_t>(value));
}
template <>
inline __m128i Splat32<__m128i>(int32_t value) {
    return _mm_set1_epi32(value);
}
template <>
inline __m128i Splat8<__m128i>(int value) {
    return _mm_set1_epi8(static_cast<char>(value));
}
#if defined(__AVX2__)
template <>
inline __m256i Splat16<__m256i>(int value) {
    return _mm256_set1_epi16(static_cast<int16_t>(value));
}
template <>
inline __m256i Splat32<__m256i>(int32_t value) {
    return _mm256_set1_epi32(value);
}
template <>
inline __m256i Splat8<__m256i>(int value) {
    return _mm256_set1_epi8(static_cast<char>(value));
}
#endif
template <class V>
inline V Zero() {
    return Splat32<V>(0);
}

// A whole register of pixels (or other 32-bit words); no alignment needed.
template <class V>
V Load(const void* words);
template <>
inline __m128i Load<__m128i>(const void* words) {
    return _mm_loadu_si128(static_cast<const __m128i*>(words));
}
inline void Store(void* words, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(words), value);
}
#if defined(__AVX2__)
template <>
inline __m256i Load<__m256i>(const void* words) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(words));
}
inline void Store(void* words, __m256i value) {
    _mm256_storeu_si256(static_cast<__m256i*>(words), value);
}
#endif

// Asks for the cache line kPrefetchBytes ahead of a stream of pixels, once per line (at pixel
// indices that are multiples of 16). Rows of large images come from memory; the kernels do
// enough work per line that the hardware's own prefetching falls behind (measured on 8192-pixel
// rows), and once per line the request costs rows already in cache little. Forced inline: a
// call left out of line is taken for one without effects and dropped.
constexpr int kPrefetchBytes = 512;
[[gnu::always_inline]] inline void PrefetchAhead(const uint32_t* stream, int32_t index) {
    if (index % 16 == 0) {
        _mm_prefetch(reinterpret_cast<const char*>(stream + index) + kPrefetchBytes, _MM_HINT_T0);
    }
}

// The same request at every call, kFarPrefetchBytes ahead, for the loops that fetch their
// weights a few registers ahead (row_weight_lanes.h): there a test per register costs more than
// a second request per line, and the faster loop wants its lines further ahead (both measured
// on 8192-pixel rows).
constexpr int kFarPrefetchBytes = 2048;
[[gnu::always_inline]] inline void PrefetchFarAhead(const uint32_t* stream, int32_t index) {
    _mm_prefetch(reinterpret_cast<const char*>(stream + index) + kFarPrefetchBytes, _MM_HINT_T0);
}

// Lane by lane: a where `when` is all ones, b where it is zero.
template <class V>
inline V Select(V when, V a, V b) {
    return Or(And(when, a), AndNot(when, b));
}

// The same for a mask from a lane comparison (every byte of a lane all ones or zero): one
// byte blend where the unit has it.
template <class V>
inline V SelectByMask(V mask, V a, V b) {
    return Select(mask, a, b);
}
#if defined(__AVX2__)
inline __m128i SelectByMask(__m128i mask, __m128i a, __m128i b) {
    return _mm_blendv_epi8(b, a, mask);
}
inline __m256i SelectByMask(__m256i mask, __m256i a, __m256i b) {
    return _mm256_blendv_epi8(b, a, mask);
}
#endif

// Whether any lane of a comparison's result is set.
inline bool AnySet(__m128i mask) {
    return _mm_movemask_epi8(mask) != 0;
}
#if defined(__AVX2__)
inline bool AnySet(__m256i mask) {
    return _mm256_movemask_epi8(mask) != 0;
}
#endif

// x / n truncated, one per 32-bit lane, through one single-precision division: see
// blend_pixel_lanes.h for when that is exact.
inline __m128i DivideAsFloat32(__m128i x, __m128i n) {
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(x), _mm_cvtepi32_ps(n)));
}
#if defined(__AVX2__)
inline __m256i DivideAsFloat32(__m256i x, __m256i n) {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(x), _mm256_cvtepi32_ps(n)));
}
#endif

// The bytes of the pixels as 16-bit lanes, and back with unsigned saturation.
template <class V>
inline V WidenLow(V bytes) {
    return InterleaveLow8(bytes, Zero<V>());
}
template <class V>
inline V WidenHigh(V bytes) {
    return InterleaveHigh8(bytes, Zero<V>());
}
template <class V>
inline V Narrow(V low, V high) {
    return PackUnsigned16(low, high);
}

// The widened halves of a register of pixels, or values spread to match them.
template <class V>
struct Halves {
    V low, high;
};
// By name, for the places that name the width. (The vector types' may-alias attribute does not
// carry into a template argument, and need not: nothing reads the halves through another type.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
using Halves128 = Halves<__m128i>;
#if defined(__AVX2__)
using Halves256 = Halves<__m256i>;
#endif
#pragma GCC diagnostic pop

// One 32-bit word per pixel (its low 16 bits count) spread over the 16-bit lanes of its pixel
// in the order WidenLow and WidenHigh leave the pixels: in all four lanes, or in B, G and R with
// 0 in A (a zero weight there keeps the destination's alpha through any mix). In all four
// lanes, each word's low half is interleaved with itself and doubled again by a dword shuffle:
// no constant, and the shuffle copies where an interleave would overwrite.
inline Halves128 SpreadOverPixels(__m128i words) {
    constexpr int kFirstOfEachPair = _MM_SHUFFLE(2, 2, 0, 0);
    return {_mm_shuffle_epi32(InterleaveLow16(words, words), kFirstOfEachPair),
            _mm_shuffle_epi32(InterleaveHigh16(words, words), kFirstOfEachPair)};
}
template <class V>
inline Halves<V> SpreadOverColourLanes(V words) {
    const V single = And(words, Splat32<V>(0xFFFF));
    const V doubled = Or(single, ShiftLeft32<16>(words));
    return {InterleaveLow32(doubled, single), InterleaveHigh32(doubled, single)};
}

#if defined(__AVX2__)
// On AVX2 one byte shuffle per half does the same: each 128-bit half holds the words of its own
// four pixels, so one control serves both halves. A control byte of -1 gives 0.
inline __m256i ShuffleBothHalves(__m256i words, const int8_t (&control)[16]) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(control));
    return _mm256_shuffle_epi8(words, _mm256_broadcastsi128_si256(half));
}
inline Halves256 SpreadOverPixels(__m256i words) {
    static constexpr int8_t kLow[16] = {0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5};
    static constexpr int8_t kHigh[16] = {8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13};
    return {ShuffleBothHalves(words, kLow), ShuffleBothHalves(words, kHigh)};
}
inline Halves256 SpreadOverColourLanes(__m256i words) {
    static constexpr int8_t kLow[16] = {0, 1, 0, 1, 0, 1, -1, -1, 4, 5, 4, 5, 4, 5, -1, -1};
    static constexpr int8_t kHigh[16] = {8, 9, 8, 9, 8, 9, -1, -1, 12, 13, 12, 13, 12, 13, -1, -1};
    return {ShuffleBothHalves(words, kLow), ShuffleBothHalves(words, kHigh)};
}
#endif

}  // namespace quillon::inline QUILLON_ISA::lanes

#endif
