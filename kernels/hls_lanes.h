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

    static Rgb Load(const Pixel32* pixels) {
        const typename L::Channels c =
            L::SplitChannels(L::Load(pixels), L::Load(pixels + kPixels / 2));
        return {c.byte2, c.byte1, c.byte0};
    }

    // The colours, each with the bits `kept` of the pixel at the same place in `source`. Every
    // channel is 0..255 already, so blue | green << 8 fits a lane, and red interleaved above
    // it makes the pixel words B, G, R with an alpha byte of 0, as HlsToRgb leaves them.
    static void Store(Pixel32* pixels, const Rgb& c, const Pixel32* source, uint32_t kept) {
        const V blueGreen = L::Or(c.blue, L::template ShiftLeft<8>(c.green));
        V first = L::ZipLow(blueGreen, c.red);
        V second = L::ZipHigh(blueGreen, c.red);
        if (kept != 0) {
            // Read again here: the compiler would otherwise keep the pixels Load read, which
            // i686 has no registers left to hold.
            asm("" : "+r"(source));
            const V keptLanes = L::Set32(kept);
            first = L::Or(first, L::And(L::Load(source), keptLanes));
            second = L::Or(second, L::And(L::Load(source + kPixels / 2), keptLanes));
        }
        L::Store(pixels, first);
        L::Store(pixels + kPixels / 2, second);
    }

    // Saturation (delta * 255 + divisor / 2) / divisor: the divisor is the total for a
    // lightness below 128 (total <= 254) and 510 - total above (total >= 255), so it lies in
    // delta..255, the numerator below 2^16 and the quotient in 0..255. Grey lanes (delta <= 3)
    // give garbage here and are cleared by the caller; their divisor, perhaps 0, is raised to 1
    // so that no host with the zero-divide exception unmasked ever sees one.
    static V Saturation(V delta, V total, V lightness) {
        const V dark = L::Greater(L::template Constant<128>(), lightness);
        const V divisor = L::Select(dark, total, L::Sub(L::template Constant<510>(), total));
        const V numerator = L::Add(L::MulLow(delta, L::template Constant<255>()),
                                   L::template ShiftRight<1>(divisor));
        return FloatQuotientLanes<L>(numerator, L::Max(divisor, L::template Constant<1>()));
    }

    // Hue ((x - y) * 60 + delta / 2) / delta plus 0, 120 or 240 for the largest of red, green
    // and blue (red first, then green), truncated toward zero and brought into 0..359. As
    // |x - y| <= delta, the numerator's magnitude is below 61 * delta: it is divided, with a
    // quotient of 0..60, and the sign put back. Grey lanes are cleared by the caller (their
    // delta, perhaps 0, divides as 1).
    static V Hue(const Rgb& c, V max, V delta) {
        const V redIsMax = L::Equal(c.red, max);
        const V greenIsMax = L::AndNot(redIsMax, L::Equal(c.green, max));
        const V difference =
            L::Select(redIsMax, L::Sub(c.green, c.blue),
                      L::Select(greenIsMax, L::Sub(c.blue, c.red), L::Sub(c.red, c.green)));
        const V offset = L::Select(
            redIsMax, L::Zero(),
            L::Select(greenIsMax, L::template Constant<120>(), L::template Constant<240>()));
        const V numerator = L::Add(L::MulLow(difference, L::template Constant<60>()),
                                   L::template ShiftRight<1>(delta));
        const V quotient =
            FloatQuotientLanes<L>(L::Abs(numerator), L::Max(delta, L::template Constant<1>()));
        return RaiseBelowZero(L::Add(L::SignOf(quotient, numerator), offset));  // -60..300
    }

    // A hue of -360..-1 goes up one turn.
    static V RaiseBelowZero(V hue) {
        return L::Add(hue, L::And(L::Greater(L::Zero(), hue), L::template Constant<360>()));
    }

    // RgbToHls; hue and saturation only where asked for (0 otherwise). Near-grey pixels
    // (delta <= 3) get hue 0 and saturation 0.
    template <bool kHue, bool kSaturation>
    static Hls FromRgb(const Rgb& c) {
        const V max = L::Max(c.red, L::Max(c.green, c.blue));
        const V min = L::Min(c.red, L::Min(c.green, c.blue));
        const V delta = L::Sub(max, min);
        const V total = L::Add(max, min);
        Hls hls{L::Zero(), L::template ShiftRight<1>(L::Add(total, L::template Constant<1>())),
                L::Zero()};
        const V coloured = L::Greater(delta, L::template Constant<3>());
        if constexpr (kHue) hls.hue = L::And(coloured, Hue(c, max, delta));
        if constexpr (kSaturation) {
            hls.saturation = L::And(coloured, Saturation(delta, total, hls.lightness));
        }
        return hls;
    }

    // HueToChannel as one ramp: m1 + ((m2 - m1) * ramp + 30) / 60 with the ramp clamped to
    // 0..60 gives m1 at 0 and exactly m2 at 60 (as m1 <= m2), so the rising edge, the plateau,
    // the falling edge and the floor differ only in the ramp. The product stays below 2^14.
    static V RampChannel(V ramp, V m1, V rise) {
        const V clamped = L::Min(ramp, L::template Constant<60>());
        return L::Add(
            m1, DivideBy60Lanes<L>(L::Add(L::MulLow(rise, clamped), L::template Constant<30>())));
    }
    // a - b, or 0 where b > a.
    static V Below(V a, V b) { return L::SubSaturate(a, b); }

    // HlsToRgb. m2 = (l * (s + 255) + 127) / 255 below lightness 128 (at most 127 * 510 + 127)
    // and l + s - (l * s + 127) / 255 from 128 on; the product of the branch not taken may wrap
    // and is dropped. A saturation of 0 makes m1 = m2 = l, so grey needs no case of its own.
    // For a hue of 0..359 the ramp of a channel at hue + k is, wrap included and negative
    // ramps taken as 0: green (k = 0) min(hue, 240 - hue); red (k = 120, wrapping from 240 on)
    // max(120 - hue, hue - 240); blue (k = -120, wrapping below 120) min(hue - 120, 360 - hue).
    static Rgb ToRgb(const Hls& c) {
        const V l = c.lightness, s = c.saturation, hue = c.hue;
        const V dark = L::Greater(L::template Constant<128>(), l);
        const V darkM2 = DivideBy255Lanes<L>(L::Add(
            L::MulLow(l, L::Add(s, L::template Constant<255>())), L::template Constant<127>()));
        const V lightM2 =
            L::Sub(L::Add(l, s),
                   DivideBy255Lanes<L>(L::Add(L::MulLow(l, s), L::template Constant<127>())));
        const V m2 = L::Select(dark, darkM2, lightM2);
        const V m1 = L::Sub(L::Add(l, l), m2);
        const V rise = L::Sub(m2, m1);
        const V redRamp = L::Max(Below(L::template Constant<120>(), hue),
                                 Below(hue, L::template Constant<240>()));
        const V greenRamp = L::Min(hue, Below(L::template Constant<240>(), hue));
        const V blueRamp = L::Min(Below(hue, L::template Constant<120>()),
                                  Below(L::template Constant<360>(), hue));
        return {RampChannel(redRamp, m1, rise), RampChannel(greenRamp, m1, rise),
                RampChannel(blueRamp, m1, rise)};
    }

    // The mix of the destination's and the source's components, back to colours.
    template <bool kHueFromSource, bool kLightnessFromSource, bool kSaturationFromSource>
    static void StoreMix(const Hls& d, const Hls& s, const Pixel32* source, Pixel32* blended,
                         uint32_t kept) {
        Store(
            blended,
            ToRgb({kHueFromSource ? s.hue : d.hue, kLightnessFromSource ? s.lightness : d.lightness,
                   kSaturationFromSource ? s.saturation : d.saturation}),
            source, kept);
    }

    // On i686 the pixels whose hue is taken are converted first, while nothing else is held:
    // the hue needs the most registers, of which it has eight (measured faster there). x86-64
    // keeps the destination first, written out as before: its SSE2 level's Hue mode measured
    // slower the other way round, and through StoreMix two of its AVX2 loops compile otherwise.
    template <bool kHueFromSource, bool kLightnessFromSource, bool kSaturationFromSource>
    static void MixGroup(const Pixel32* destination, const Pixel32* source, Pixel32* blended,
                         uint32_t kept) {
#if defined(__i386__)
        if constexpr (kHueFromSource) {
            const Hls s = FromRgb<kHueFromSource, kSaturationFromSource>(Load(source));
            const Hls d = FromRgb<!kHueFromSource, !kSaturationFromSource>(Load(destination));
            StoreMix<kHueFromSource, kLightnessFromSource, kSaturationFromSource>(d, s, source,
                                                                                  blended, kept);
            return;
        }
#endif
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
