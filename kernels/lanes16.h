// Unsigned 16-bit lanes behind one set of names, so that a lane algorithm is written once and
// compiled for each instruction set: SSE2 (eight lanes) and, in a unit built with -mavx2,
// AVX2 (sixteen). A vector of pixels holds half as many pixels as a vector of lanes; Pack makes
// one pixel's lanes from two pixel vectors and ZipLow / ZipHigh give them back in the
// same order, whatever order the lanes themselves are in. The signed compare, min, max, Abs
// and SignOf are only ever given values that fit 15 bits.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstdint>

namespace quillon::inline QUILLON_ISA::lanes16 {

struct Sse2 {
    using V = __m128i;
    static constexpr int kLanes = 8;
    static V Load(const void* at) { return _mm_loadu_si128(static_cast<const V*>(at)); }
    static void Store(void* at, V value) { _mm_storeu_si128(static_cast<V*>(at), value); }
    static V Set(int value) { return _mm_set1_epi16(static_cast<int16_t>(value)); }
    static V Set32(uint32_t value) { return _mm_set1_epi32(static_cast<int32_t>(value)); }
    // A constant of a loop. Without broadcasts the compiler reads it from memory as an operand,
    // which is already the cheapest form.
    template <int kValue>
    [[gnu::always_inline]] static V Constant() {
        return Set(kValue);
    }
    static V Zero() { return _mm_setzero_si128(); }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
    static V SubSaturate(V a, V b) { return _mm_subs_epu16(a, b); }  // unsigned, 0 at least
    // Unsigned, as a - (a - b saturated at 0): SSE2 has no unsigned 16-bit minimum.
    static V MinUnsigned(V a, V b) { return _mm_sub_epi16(a, SubSaturate(a, b)); }
    static V MulLow(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHigh(V a, V b) { return _mm_mulhi_epu16(a, b); }
    template <int kBits>
    static V ShiftRight(V a) {
        return _mm_srli_epi16(a, kBits);
    }
    template <int kBits>
    static V ShiftLeft(V a) {
        return _mm_slli_epi16(a, kBits);
    }
    template <int kBits>
    static V ShiftRight32(V a) {
        return _mm_srli_epi32(a, kBits);
    }
    template <int kBits>
    static V ShiftLeft32(V a) {
        return _mm_slli_epi32(a, kBits);
    }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V AndNot(V notThis, V b) { return _mm_andnot_si128(notThis, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Equal(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V Greater(V a, V b) { return _mm_cmpgt_epi16(a, b); }
    static V Min(V a, V b) { return _mm_min_epi16(a, b); }
    static V Max(V a, V b) { return _mm_max_epi16(a, b); }
    static V Abs(V a) { return Max(a, Sub(Zero(), a)); }
    // a (>= 0) negated where b is negative. Where b is 0 the AVX2 form gives 0 and this one a,
    // so a caller keeps a = 0 there.
    static V SignOf(V a, V b) {
        const V negative = Greater(Zero(), b);
        return Sub(_mm_xor_si128(a, negative), negative);
    }
    static V Pack(V low, V high) { return _mm_packs_epi32(low, high); }
    // x / n truncated, one per 32-bit lane, through one single-precision division.
    static V Quotient32(V x, V n) {
        return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(x), _mm_cvtepi32_ps(n)));
    }
    // Bytes 0, 1 and 2 of the 32-bit words of two pixel vectors, one lane per word, in Pack's
    // order.
    struct Channels {
        V byte0, byte1, byte2;
    };
    static Channels SplitChannels(V first, V second) {
        const V byte = Set32(0xFF);
        const auto channel = [&](V a, V b) { return Pack(And(a, byte), And(b, byte)); };
        return {channel(first, second), channel(ShiftRight32<8>(first), ShiftRight32<8>(second)),
                channel(ShiftRight32<16>(first), ShiftRight32<16>(second))};
    }
    // The 32-bit words low | high << 16 of the first and the second pixel vector of Pack.
    static V ZipLow(V low, V high) { return _mm_unpacklo_epi16(low, high); }
    static V ZipHigh(V low, V high) { return _mm_unpackhi_epi16(low, high); }
    // Lane by lane: a where `when` is all ones, b where it is zero.
    // As b ^ ((a ^ b) & when): with two-operand instructions this keeps `when` and b without a
    // copy of either, where and / andnot / or destroys one of them.
    static V Select(V when, V a, V b) { return _mm_xor_si128(b, And(_mm_xor_si128(a, b), when)); }
};

#if defined(__AVX2__)
struct Avx2 {
    using V = __m256i;
    static constexpr int kLanes = 16;
    static V Load(const void* at) { return _mm256_loadu_si256(static_cast<const V*>(at)); }
    static void Store(void* at, V value) { _mm256_storeu_si256(static_cast<V*>(at), value); }
    static V Set(int value) { return _mm256_set1_epi16(static_cast<int16_t>(value)); }
    static V Set32(uint32_t value) { return _mm256_set1_epi32(static_cast<int32_t>(value)); }
    // kValue in every lane, behind an empty asm the compiler cannot see into: a loop then keeps
    // it in a register or reads it from the stack as an operand, where it would otherwise rebuild
    // it from a general register at every step (three instructions each on i686, whose eight
    // vector registers cannot hold them all).
    template <int kValue>
    [[gnu::always_inline]] static V Constant() {
        V value = Set(kValue);
        asm("" : "+x"(value));
        return value;
    }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V SubSaturate(V a, V b) { return _mm256_subs_epu16(a, b); }
    static V MinUnsigned(V a, V b) { return _mm256_min_epu16(a, b); }
    static V MulLow(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHigh(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    template <int kBits>
    static V ShiftRight(V a) {
        return _mm256_srli_epi16(a, kBits);
    }
    template <int kBits>
    static V ShiftLeft(V a) {
        return _mm256_slli_epi16(a, kBits);
    }
    template <int kBits>
    static V ShiftRight32(V a) {
        return _mm256_srli_epi32(a, kBits);
    }
    template <int kBits>
    static V ShiftLeft32(V a) {
        return _mm256_slli_epi32(a, kBits);
    }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V AndNot(V notThis, V b) { return _mm256_andnot_si256(notThis, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Equal(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V Greater(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
    static V Min(V a, V b) { return _mm256_min_epi16(a, b); }
    static V Max(V a, V b) { return _mm256_max_epi16(a, b); }
    static V Abs(V a) { return _mm256_abs_epi16(a); }
    static V SignOf(V a, V b) { return _mm256_sign_epi16(a, b); }
    // Within each 128-bit half, as the SSE2 forms do.
    static V Pack(V low, V high) { return _mm256_packs_epi32(low, high); }
    static V Quotient32(V x, V n) {
        return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(x), _mm256_cvtepi32_ps(n)));
    }
    struct Channels {
        V byte0, byte1, byte2;
    };
    // One byte shuffle per vector gathers bytes 0 and 1 of its four words per half as words,
    // another byte 2; halves of the two vectors side by side are then Pack's order.
    static Channels SplitChannels(V first, V second) {
        constexpr char z = char(0x80);  // a zero byte
        const V lowBytes = _mm256_setr_epi8(0, z, 4, z, 8, z, 12, z, 1, z, 5, z, 9, z, 13, z,  //
                                            0, z, 4, z, 8, z, 12, z, 1, z, 5, z, 9, z, 13, z);
        const V thirdByte = _mm256_setr_epi8(2, z, 6, z, 10, z, 14, z, z, z, z, z, z, z, z, z,  //
                                             2, z, 6, z, 10, z, 14, z, z, z, z, z, z, z, z, z);
        const V firstLow = _mm256_shuffle_epi8(first, lowBytes);
        const V secondLow = _mm256_shuffle_epi8(second, lowBytes);
        return {_mm256_unpacklo_epi64(firstLow, secondLow),
                _mm256_unpackhi_epi64(firstLow, secondLow),
                _mm256_unpacklo_epi64(_mm256_shuffle_epi8(first, thirdByte),
                                      _mm256_shuffle_epi8(second, thirdByte))};
    }
    static V ZipLow(V low, V high) { return _mm256_unpacklo_epi16(low, high); }
    static V ZipHigh(V low, V high) { return _mm256_unpackhi_epi16(low, high); }
    // `when` is all ones or all zeros in each lane, so a byte blend selects whole lanes.
    static V Select(V when, V a, V b) { return _mm256_blendv_epi8(b, a, when); }
};
using Widest = Avx2;
#else
using Widest = Sse2;
#endif

}  // namespace quillon::inline QUILLON_ISA::lanes16

#endif
