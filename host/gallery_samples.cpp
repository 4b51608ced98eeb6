#include "gallery_samples.h"

#include <algorithm>
#include <cmath>

namespace pixhost {

namespace {

constexpr int kQuadrant = kSampleSide / 2;

int Clamp255(double value) {
    return int(std::clamp(value, 0.0, 255.0));
}

// Fully saturated hue, 0..1 around the colour wheel.
void HueColour(double hue, double rgb[3]) {
    for (int channel = 0; channel < 3; ++channel) {
        const double offset = std::fmod(hue * 6.0 + 4.0 * channel, 6.0);
        rgb[channel] = std::clamp(std::abs(offset - 3.0) - 1.0, 0.0, 1.0);
    }
}

// Hue across, from white at the top through the pure hue to black at the bottom.
Pixel HueLightnessSweep(int x, int y, int height) {
    double rgb[3];
    HueColour(double(x) / kSampleSide, rgb);
    const double t = double(y) / (height - 1);
    for (double& channel : rgb) {
        channel = t < 0.5 ? 1.0 - (1.0 - channel) * 2.0 * t : channel * 2.0 * (1.0 - t);
    }
    return MakePixel(Clamp255(rgb[2] * 255), Clamp255(rgb[1] * 255), Clamp255(rgb[0] * 255), 255);
}

Pixel Grey(int level, int alpha) {
    return MakePixel(level, level, level, alpha);
}

Image MakeBackdrop() {
    Image image(kSampleSide, kSampleSide);
    const int sweepHeight = kSampleSide * 3 / 4;
    const int rampEnd = sweepHeight + (kSampleSide - sweepHeight) / 2;
    for (int y = 0; y < kSampleSide; ++y) {
        for (int x = 0; x < kSampleSide; ++x) {
            Pixel pixel;
            if (y < sweepHeight) {
                pixel = HueLightnessSweep(x, y, sweepHeight);
            } else if (y < rampEnd) {
                pixel = Grey(x * 255 / (kSampleSide - 1), 255);
            } else {
                pixel = Grey(((x / 2 + y) & 1) ? 230 : 25, 255);  // fine diagonal hatching
            }
            // A one-pixel grid every 32 pixels over the whole backdrop.
            if (x % 32 == 0 || y % 32 == 0) pixel = Grey(128, 255);
            image.At(x, y) = pixel;
        }
    }
    return image;
}

// Alpha of each quadrant of the layer: a hard disc, a soft disc, a left-to-right ramp and
// single-pixel checks.
int LayerAlpha(int x, int y) {
    const int qx = x % kQuadrant, qy = y % kQuadrant;
    const double radius = std::hypot(qx - kQuadrant / 2 + 0.5, qy - kQuadrant / 2 + 0.5);
    const bool right = x >= kQuadrant, bottom = y >= kQuadrant;
    if (!bottom && !right) return radius < kQuadrant * 0.4 ? 255 : 0;
    if (!bottom && right) return Clamp255(255.0 * (1.0 - radius / (kQuadrant * 0.48)));
    if (bottom && !right) return qx * 255 / (kQuadrant - 1);
    if (qy < kQuadrant / 2) return 255;
    return ((qx + qy) & 1) ? 255 : 0;
}

// Colour: a diagonal gradient, except for concentric rings whose spacing shrinks outward in
// the lower right quadrant (every frequency up to one pixel).
Pixel LayerColour(int x, int y) {
    if (x >= kQuadrant && y >= kQuadrant && y < kQuadrant * 3 / 2) {
        const double dx = x - kQuadrant, dy = y - kQuadrant;
        return Grey(Clamp255(127.5 + 127.5 * std::cos((dx * dx + dy * dy) * 0.02)), 0);
    }
    const int red = x * 255 / (kSampleSide - 1);
    const int blue = y * 255 / (kSampleSide - 1);
    return MakePixel(blue, 255 - (red + blue) / 2, red, 0);
}

Image MakeLayer() {
    Image image(kSampleSide, kSampleSide);
    for (int y = 0; y < kSampleSide; ++y) {
        for (int x = 0; x < kSampleSide; ++x) {
            image.At(x, y) = LayerColour(x, y) | Pixel(LayerAlpha(x, y)) << 24;
        }
    }
    return image;
}

double DistanceFromCentre(int x, int y, double cx, double cy) {
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

std::vector<uint8_t> MakeMask() {
    constexpr int kCell = kSampleSide / 3;
    constexpr double kRadius = kCell * 0.42;
    constexpr double kFlatShare[] = {0.9, 0.5, 0.0};  // of the radius, per row of dabs
    constexpr int kPeak[] = {255, 192, 128};          // per column
    std::vector<uint8_t> mask(size_t(kSampleSide) * kSampleSide);
    for (int y = 0; y < kSampleSide; ++y) {
        for (int x = 0; x < kSampleSide; ++x) {
            const int column = std::min(x / kCell, 2), row = std::min(y / kCell, 2);
            const double r = DistanceFromCentre(x, y, (column + 0.5) * kCell, (row + 0.5) * kCell);
            const double falloff = kRadius * (1.0 - kFlatShare[row]);
            const double level = std::clamp((kRadius - r) / falloff, 0.0, 1.0);
            mask[size_t(y) * kSampleSide + x] = uint8_t(Clamp255(level * kPeak[column]));
        }
    }
    return mask;
}

Image MakeFilterSample(const Image& backdrop) {
    constexpr double kCentre = kSampleSide / 2.0;
    constexpr double kRadius = kSampleSide * 0.45, kEdge = 6.0;
    constexpr double kRingInner = kSampleSide * 0.28, kRingOuter = kSampleSide * 0.31;
    Image image = backdrop;
    for (int y = 0; y < kSampleSide; ++y) {
        for (int x = 0; x < kSampleSide; ++x) {
            const double r = DistanceFromCentre(x, y, kCentre, kCentre);
            Pixel& pixel = image.At(x, y);
            if (r >= kRingInner && r < kRingOuter) pixel = Grey(255, 255);
            const int alpha = Clamp255(255.0 * std::clamp((kRadius - r) / kEdge, 0.0, 1.0));
            pixel = (pixel & 0x00FFFFFFu) | Pixel(alpha) << 24;
        }
    }
    return image;
}

}  // namespace

SampleLayers MakeSampleLayers() {
    Image backdrop = MakeBackdrop();
    Image filterSample = MakeFilterSample(backdrop);
    return {std::move(backdrop), MakeLayer(), MakeMask(), std::move(filterSample)};
}

}  // namespace pixhost
