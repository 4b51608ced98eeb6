// The arithmetic every kernel family shares: the pixel layout, moving a destination toward a
// blended colour by a weight, the per-channel and whole-colour blend formulas, and the HLS
// conversion. Weights are 0..256 (256 is full strength); channels are 0..255.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "isa_namespace.h"

namespace quillon::inline QUILLON_ISA {

// B in bits 0-7, G 8-15, R 16-23, A 24-31 (bytes B, G, R, A in memory).
using Pixel32 = uint32_t;

enum ChannelIndex : int { kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3 };

constexpr int ChannelOf(Pixel32 pixel, int index) {
    return (pixel >> (8 * index)) & 0xFF;
}
constexpr int AlphaOf(Pixel32 pixel) {
    return pixel >> 24;
}
constexpr int ColourSum(Pixel32 pixel) {
    return ChannelOf(pixel, kBlue) + ChannelOf(pixel, kGreen) + ChannelOf(pixel, kRed);
}

constexpr Pixel32 MakePixel(int blue, int green, int red, int alpha) {
    return Pixel32(blue & 0xFF) | Pixel32(green & 0xFF) << 8 | Pixel32(red & 0xFF) << 16 |
           Pixel32(alpha & 0xFF) << 24;
}

constexpr Pixel32 kColourMask = 0x00FFFFFF;
constexpr Pixel32 kAlphaMask = 0xFF000000;

// The colour of one pixel with the alpha of another.
constexpr Pixel32 ColourWithAlpha(Pixel32 colour, Pixel32 alphaSource) {
    return (colour & kColourMask) | (alphaSource & kAlphaMask);
}

// Moves B, G and R of the destination toward c by w / 256. The product is shifted
// arithmetically, so a fractional fall rounds to a whole step down while a fractional rise is
// dropped. The alpha byte is left as it is.
inline void MoveToward(Pixel32& destination, Pixel32 blended, int weight) {
    Pixel32 result = destination & kAlphaMask;
    for (int channel = kBlue; channel <= kRed; ++channel) {
        const int d = ChannelOf(destination, channel);
        const int c = ChannelOf(blended, channel);
        const int moved = d + (((c - d) * weight) >> 8);
        result |= Pixel32(moved & 0xFF) << (8 * channel);
    }
    destination = result;
}

// ---- Per-channel formulas (d destination, s source) ----

constexpr int MultiplyChannel(int d, int s) {
    return (d * s + 127) / 255;
}
constexpr int ScreenChannel(int d, int s) {
    return 255 - ((255 - d) * (255 - s) + 127) / 255;
}
constexpr int DivideChannel(int d, int s) {
    const int quotient = d * 256 / (s + 1);
    return quotient < 255 ? quotient : 255;
}

// Threshold on the destination; the upper branch doubles a rounded quotient (odd results).
constexpr int OverlayChannel(int d, int s) {
    if (d < 128) return 2 * d * s / 256;
    return 255 - 2 * ((255 - d) * (255 - s) / 256);
}

// Threshold on the source at 127; the upper branch doubles before dividing, so s = 127 gives d.
constexpr int HardlightChannel(int d, int s) {
    if (s <= 126) return 2 * d * s / 256;
    return 255 - 2 * (255 - d) * (255 - s) / 256;
}

constexpr int ColorDodgeChannel(int d, int s) {
    if (d + s > 255) return 255;
    if (d == 0) return 0;
    return d * 255 / (255 - s);
}

constexpr int ColorBurnChannel(int d, int s) {
    if (d + s < 255) return 0;
    if (s == 0) return 255;
    return 255 + (d - 255) * 255 / s;  // truncates toward zero: the numerator is not positive
}

// Soft light in double precision, each step in the order written.
inline int SoftlightChannel(int d, int s) {
    const double a = d / 255.0;
    const double b = s / 255.0;
    const double a2 = a * a;
    const double towardSource = (b + b) - 1;
    double r;
    if (b < 0.5) {
        r = a + (a - a2) * towardSource;
    } else if (a <= 32.0 / 255.0) {
        r = a + (a - a2) * towardSource * (3 - 8 * a);
    } else {
        r = a + (std::sqrt(a) - a) * towardSource;
    }
    return static_cast<int>(r * 255.0);
}

// ---- Hue, lightness, saturation ----

struct HlsColor {
    int hue;         // 0..359 degrees
    int lightness;   // 0..255
    int saturation;  // 0..255
};

inline HlsColor RgbToHls(Pixel32 pixel) {
    const int r = ChannelOf(pixel, kRed), g = ChannelOf(pixel, kGreen);
    const int b = ChannelOf(pixel, kBlue);
    const int max = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int min = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const int delta = max - min;
    const int total = max + min;
    const int lightness = (total + 1) / 2;
    if (delta <= 3) return {0, lightness, 0};  // near-grey: no hue to speak of

    const int divisor = lightness < 128 ? total : 510 - total;
    const int saturation = (delta * 255 + divisor / 2) / divisor;
    const int half = delta / 2;
    int hue;  // the numerators may be negative: C++ division truncates toward zero as required
    if (r == max) {
        hue = ((g - b) * 60 + half) / delta;
    } else if (g == max) {
        hue = ((b - r) * 60 + half) / delta + 120;
    } else {
        hue = ((r - g) * 60 + half) / delta + 240;
    }
    if (hue < 0) {
        hue += 360;
    } else if (hue >= 360) {
        hue -= 360;
    }
    return {hue, lightness, saturation};
}

constexpr int HueToChannel(int hue, int m1, int m2) {
    if (hue >= 360) {
        hue -= 360;
    } else if (hue < 0) {
        hue += 360;
    }
    if (hue < 60) return m1 + ((m2 - m1) * hue + 30) / 60;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + ((m2 - m1) * (240 - hue) + 30) / 60;
    return m1;
}

// B, G and R of the colour; the alpha byte of the result is 0.
constexpr Pixel32 HlsToRgb(int hue, int lightness, int saturation) {
    if (saturation == 0) return MakePixel(lightness, lightness, lightness, 0);
    const int m2 = lightness < 128 ? (lightness * (saturation + 255) + 127) / 255
                                   : lightness + saturation - (lightness * saturation + 127) / 255;
    const int m1 = 2 * lightness - m2;
    return MakePixel(HueToChannel(hue - 120, m1, m2), HueToChannel(hue, m1, m2),
                     HueToChannel(hue + 120, m1, m2), 0);
}

// ---- Blend modes: c for B, G and R from the destination and the source ----

namespace modes {

struct Normal {
    static constexpr int Channel(int, int s) { return s; }
};
struct Multiply {
    static constexpr int Channel(int d, int s) { return MultiplyChannel(d, s); }
};
struct Screen {
    static constexpr int Channel(int d, int s) { return ScreenChannel(d, s); }
};
struct Add {
    static constexpr int Channel(int d, int s) { return d + s < 255 ? d + s : 255; }
};
struct Subtract {
    static constexpr int Channel(int d, int s) { return d > s ? d - s : 0; }
};
struct And {
    static constexpr int Channel(int d, int s) { return d & s; }
};
struct Or {
    static constexpr int Channel(int d, int s) { return d | s; }
};
struct Xor {
    static constexpr int Channel(int d, int s) { return d ^ s; }
};
struct Brighten {
    static constexpr int Channel(int d, int s) { return d > s ? d : s; }
};
struct Darken {
    static constexpr int Channel(int d, int s) { return d < s ? d : s; }
};
struct Divide {
    static constexpr int Channel(int d, int s) { return DivideChannel(d, s); }
};
struct Overlay {
    static constexpr int Channel(int d, int s) { return OverlayChannel(d, s); }
};
struct ColorDodge {
    static constexpr int Channel(int d, int s) { return ColorDodgeChannel(d, s); }
};
struct ColorBurn {
    static constexpr int Channel(int d, int s) { return ColorBurnChannel(d, s); }
};
struct Hardlight {
    static constexpr int Channel(int d, int s) { return HardlightChannel(d, s); }
};
struct Softlight {
    static int Channel(int d, int s) { return SoftlightChannel(d, s); }
};

// The HLS modes take each component from the pixel named by the policy.
template <bool kHueFromSource, bool kLightnessFromSource, bool kSaturationFromSource>
struct HlsMix {
    static Pixel32 Colour(Pixel32 destination, Pixel32 source) {
        const HlsColor d = RgbToHls(destination);
        const HlsColor s = RgbToHls(source);
        return HlsToRgb(kHueFromSource ? s.hue : d.hue,
                        kLightnessFromSource ? s.lightness : d.lightness,
                        kSaturationFromSource ? s.saturation : d.saturation);
    }
};
using Color = HlsMix<true, false, true>;
using Hue = HlsMix<true, false, false>;
using Saturation = HlsMix<false, false, true>;
using Value = HlsMix<false, true, false>;

// Whole-colour choices: Deepen keeps the lighter colour, Lighten the darker one; the
// destination wins a tie.
struct Deepen {
    static constexpr Pixel32 Colour(Pixel32 destination, Pixel32 source) {
        return ColourSum(destination) >= ColourSum(source) ? destination : source;
    }
};
struct Lighten {
    static constexpr Pixel32 Colour(Pixel32 destination, Pixel32 source) {
        return ColourSum(destination) <= ColourSum(source) ? destination : source;
    }
};

}  // namespace modes

template <class Mode>
concept ChannelMode = requires(int d, int s) {
    Mode::Channel(d, s);
};

// B, G and R of c from a per-channel formula (d, s) -> c; the alpha byte of the result is 0.
template <class ChannelFormula>
inline Pixel32 EachColourChannel(Pixel32 destination, Pixel32 source, ChannelFormula formula) {
    Pixel32 c = 0;
    for (int channel = kBlue; channel <= kRed; ++channel) {
        c |= Pixel32(formula(ChannelOf(destination, channel), ChannelOf(source, channel)))
             << (8 * channel);
    }
    return c;
}

// The blended colour c of a mode (B, G, R; the alpha byte carries no meaning).
template <class Mode>
inline Pixel32 BlendedColour(Pixel32 destination, Pixel32 source) {
    if constexpr (ChannelMode<Mode>) {
        return EachColourChannel(destination, source,
                                 [](int d, int s) { return Mode::Channel(d, s); });
    } else {
        return Mode::Colour(destination, source);
    }
}

// One mode applied to one pixel: B, G, R move toward c by the weight; A is never touched.
template <class Mode>
inline void BlendPixel(Pixel32& destination, Pixel32 source, int weight) {
    MoveToward(destination, BlendedColour<Mode>(destination, source), weight);
}

// The whole-colour choices as pixels: the winner's colour with the source's alpha.
constexpr Pixel32 DeepenPixel(Pixel32 source, Pixel32 destination) {
    return ColourWithAlpha(modes::Deepen::Colour(destination, source), source);
}
constexpr Pixel32 LightenPixel(Pixel32 source, Pixel32 destination) {
    return ColourWithAlpha(modes::Lighten::Colour(destination, source), source);
}

// Entry i is min(i, 256): the merge kernels look a 9-bit ratio up here so that the weight never
// exceeds full strength. A constant, so no first use can race with another.
inline constexpr std::array<int32_t, 512> kWeightClampTable = [] {
    std::array<int32_t, 512> table{};
    for (int i = 0; i < 512; ++i) table[i] = i < 256 ? i : 256;
    return table;
}();

inline const int32_t* WeightClampTable() {
    return kWeightClampTable.data();
}

}  // namespace quillon::inline QUILLON_ISA
