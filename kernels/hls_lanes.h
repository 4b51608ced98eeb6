// The HLS modes (Hue, Saturation, Color, Value) for a whole vector of pixels at once: RgbToHls
// and HlsToRgb of blend_arithmetic.h with one 16-bit lane per pixel, bit for bit, the branches
// taken as lane selections and the divisions done exactly by division_lanes.h. Only the
// components a mode keeps are computed: two divisions per pixel in every mode. Every value
// below fits 15 bits unless its comment says otherwise, so the signed compares are safe.
#pragma once

#include "isa_namespace.h"

#if defined(__SSE2__)
#include <cstdint>
#include <cstring>

#include "blend_arithmetic.h"
#include "division_lanes.h"
#include "lanes16.h"

namespace quillon::inline QUILLON_ISA::lanes16 {

template <class L>
struct HlsLanes {
    using V = typename L::V;
    static constexpr int kPixels = L::kLanes;  // one lane per pixel

    struct Rgb {
        V red, green, blue;
    };
    struct Hls {
        V hue, lightness, saturation;
    };

    template <int kShift>
    static V ChannelLanes(V first, V second) {
        const V byte = L::Set32(0xFF);
        return L::Pack(L::And(L::template ShiftRight32<kShift>(first), byte),
                       L::And(L::template ShiftRight32<kShift>(second), byte));
    }
    static Rgb Load(const Pixel32* pixels) {
        const V first = L::Load(pixels), second = L::Load(pixels + kPixels / 2);
        return {ChannelLanes<16>(first, second), ChannelLanes<8>(first, second),
                ChannelLanes<0>(first, second)};
    }

    // B, G and R bytes with an alpha byte of 0, as HlsToRgb leaves them.
    template <class Unpack>
    static V Pixels(const Rgb& c, Unpack unpack) {
        const V byte = L::Set(0xFF);
        return L::Or(L::Or(unpack(L::And(c.blue, byte)),
                           L::template ShiftLeft32<8>(unpack(L::And(c.green, byte)))),
                     L::template ShiftLeft32<16>(unpack(L::And(c.red, byte))));
    }
    // The colours, each with the bits `kept` of the pixel at the same place in `source`.
    static void Store(Pixel32* pixels, const Rgb& c, const Pixel32* source, uint32_t kept) {
        V first = Pixels(c, [](V v) { return L::UnpackLow(v); });
        V second = Pixels(c, [](V v) { return L::UnpackHigh(v); });
        if (kept != 0) {
            const V keptLanes = L::Set32(kept);
            first = L::Or(first, L::And(L::Load(source), keptLanes));
            second = L::Or(second, L::And(L::Load(source + kPixels / 2), keptLanes));
        }
        L::Store(pixels, first);
        L::Store(pixels + kPixels / 2, second);
    }

    // Saturation (delta * 255 + divisor / 2) / divisor: the divisor is the total for a
    // lightness below 128 (total <= 254) and 510 - total above (total >= 255), so it lies in
    // delta..255 and the numerator below 2^16.
    static V Saturation(V delta, V total, V lightness) {
        const V dark = L::Greater(L::Set(128), lightness);
        const V divisor =
            L::Max(L::Select(dark, total, L::Sub(L::Set(510), total)), L::Set(1));  // grey: 0
        const V numerator =
            L::Add(L::MulLow(delta, L::Set(255)), L::template ShiftRight<1>(divisor));
        return DivideLanes<L>(numerator, divisor);
    }

    // Hue ((x - y) * 60 + delta / 2) / delta plus 0, 120 or 240 for the largest of red, green
    // and blue (red first, then green), truncated toward zero and brought into 0..359. The
    // numerator lies within +-(60 * 255 + 127): its magnitude is divided and the sign put back.
    static V Hue(const Rgb& c, V max, V delta) {
        const V redIsMax = L::Equal(c.red, max);
        const V greenIsMax = L::AndNot(redIsMax, L::Equal(c.green, max));
        const V difference =
            L::Select(redIsMax, L::Sub(c.green, c.blue),
                      L::Select(greenIsMax, L::Sub(c.blue, c.red), L::Sub(c.red, c.green)));
        const V offset =
            L::Select(redIsMax, L::Zero(), L::Select(greenIsMax, L::Set(120), L::Set(240)));
        const V numerator =
            L::Add(L::MulLow(difference, L::Set(60)), L::template ShiftRight<1>(delta));
        const V negative = L::Greater(L::Zero(), numerator);
        const V magnitude = L::Max(numerator, L::Sub(L::Zero(), numerator));
        const V quotient = DivideLanes<L>(magnitude, L::Max(delta, L::Set(1)));  // grey: 0
        const V signedQuotient = L::Select(negative, L::Sub(L::Zero(), quotient), quotient);
        return RaiseBelowZero(L::Add(signedQuotient, offset));  // -60..300 before
    }

    // A hue of -360..-1 goes up one turn.
    static V RaiseBelowZero(V hue) {
        return L::Add(hue, L::And(L::Greater(L::Zero(), hue), L::Set(360)));
    }
    // A hue of 360..719 goes down one turn.
    static V LowerFrom360(V hue) {
        return L::Sub(hue, L::And(L::Greater(hue, L::Set(359)), L::Set(360)));
    }

    // RgbToHls; hue and saturation only where asked for (0 otherwise). Near-grey pixels
    // (delta <= 3) get hue 0 and saturation 0.
    template <bool kHue, bool kSaturation>
    static Hls FromRgb(const Rgb& c) {
        const V max = L::Max(c.red, L::Max(c.green, c.blue));
        const V min = L::Min(c.red, L::Min(c.green, c.blue));
        const V delta = L::Sub(max, min);
        const V total = L::Add(max, min);
        Hls hls{L::Zero(), L::template ShiftRight<1>(L::Add(total, L::Set(1))), L::Zero()};
        const V coloured = L::Greater(delta, L::Set(3));
        if constexpr (kHue) hls.hue = L::And(coloured, Hue(c, max, delta));
        if constexpr (kSaturation) {
            hls.saturation = L::And(coloured, Saturation(delta, total, hls.lightness));
        }
        return hls;
    }

    // HueToChannel of hue + kOffset, with m1 <= m2 <= 255: the rise m2 - m1 times a ramp of at
    // most 60, plus 30, stays below 2^14 where it is kept. The hue is 0..359, so only a turn
    // the offset's way can be needed.
    template <int kOffset>
    static V HueToChannel(V hue, V m1, V m2) {
        const V shifted = L::Add(hue, L::Set(kOffset));
        const V h = kOffset > 0   ? LowerFrom360(shifted)
                    : kOffset < 0 ? RaiseBelowZero(shifted)
                                  : hue;
        const V risingPart = L::Greater(L::Set(60), h);
        const V ramp = L::Select(risingPart, h, L::Sub(L::Set(240), h));
        const V rise = L::Sub(m2, m1);
        const V ramped = L::Add(m1, DivideBy60Lanes<L>(L::Add(L::MulLow(rise, ramp), L::Set(30))));
        const V top = L::Greater(L::Set(180), h);
        const V falling = L::Greater(L::Set(240), h);
        return L::Select(risingPart, ramped, L::Select(top, m2, L::Select(falling, ramped, m1)));
    }

    // HlsToRgb. m2 = (l * (s + 255) + 127) / 255 below lightness 128 (at most 127 * 510 + 127)
    // and l + s - (l * s + 127) / 255 from 128 on; the product of the branch not taken may wrap
    // and is dropped. A saturation of 0 gives grey.
    static Rgb ToRgb(const Hls& c) {
        const V l = c.lightness, s = c.saturation;
        const V dark = L::Greater(L::Set(128), l);
        const V darkM2 =
            DivideBy255Lanes<L>(L::Add(L::MulLow(l, L::Add(s, L::Set(255))), L::Set(127)));
        const V lightM2 =
            L::Sub(L::Add(l, s), DivideBy255Lanes<L>(L::Add(L::MulLow(l, s), L::Set(127))));
        const V m2 = L::Select(dark, darkM2, lightM2);
        const V m1 = L::Sub(L::Add(l, l), m2);
        const V grey = L::Equal(s, L::Zero());
        return {L::Select(grey, l, HueToChannel<120>(c.hue, m1, m2)),
                L::Select(grey, l, HueToChannel<0>(c.hue, m1, m2)),
                L::Select(grey, l, HueToChannel<-120>(c.hue, m1, m2))};
    }

    template <bool kHueFromSource, bool kLightnessFromSource, bool kSaturationFromSource>
    static void MixGroup(const Pixel32* destination, const Pixel32* source, Pixel32* blended,
                         uint32_t kept) {
        const Hls d = FromRgb<!kHueFromSource, !kSaturationFromSource>(Load(destination));
        const Hls s = FromRgb<kHueFromSource, kSaturationFromSource>(Load(source));
        Store(
            blended,
            ToRgb({kHueFromSource ? s.hue : d.hue, kLightnessFromSource ? s.lightness : d.lightness,
                   kSaturationFromSource ? s.saturation : d.saturation}),
            source, kept);
    }
};

template <class Mode>
struct HlsMixTraits : std::false_type {};
template <bool kHue, bool kLightness, bool kSaturation>
struct HlsMixTraits<modes::HlsMix<kHue, kLightness, kSaturation>> : std::true_type {
    template <class L>
    static void Group(const Pixel32* destination, const Pixel32* source, Pixel32* blended,
                      uint32_t kept) {
        HlsLanes<L>::template MixGroup<kHue, kLightness, kSaturation>(destination, source, blended,
                                                                      kept);
    }
};

template <class Mode>
concept HlsMode = HlsMixTraits<Mode>::value;

// c of n pixels of an HLS mode, a vector at a time, each with the bits `keptFromSource` of its
// source pixel (0, or the alpha byte); the last few go through one more vector padded with
// black. `blended` may be either input.
template <class L, class Mode>
requires HlsMode<Mode>
void HlsColours(const Pixel32* destination, const Pixel32* source, Pixel32* blended, int32_t count,
                uint32_t keptFromSource = 0) {
    constexpr int kPixels = HlsLanes<L>::kPixels;
    int32_t i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        HlsMixTraits<Mode>::template Group<L>(destination + i, source + i, blended + i,
                                              keptFromSource);
    }
    if (i == count) return;
    Pixel32 d[kPixels] = {}, s[kPixels] = {}, c[kPixels];
    const size_t rest = sizeof(Pixel32) * size_t(count - i);
    std::memcpy(d, destination + i, rest);
    std::memcpy(s, source + i, rest);
    HlsMixTraits<Mode>::template Group<L>(d, s, c, keptFromSource);
    std::memcpy(blended + i, c, rest);
}

}  // namespace quillon::inline QUILLON_ISA::lanes16

#endif
