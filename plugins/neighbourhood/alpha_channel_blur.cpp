// The alpha-channel blur: thirteen fixed taps (centre 6, edge neighbours 3, corners 2, the
// pixels two steps away along the axes 1) over the image's alpha, divided by the weight of the
// taps inside the image. Pixels of alpha 0 and all colours stay as they are.
//
// The alphas are read from a plane padded by two transparent pixels on every side, so each tap
// is one load and a tap outside the image adds 0; inside the two-pixel border every tap is in
// and the weight is 30. The vector paths take 8 (SSE2) or 16 (AVX2) such pixels at a time in
// 16-bit lanes (alpha_lanes.h) and divide by 30 as (sum * 17477) >> 19, which is sum / 30
// truncated for every sum up to 30 * 255 (checked for all of them below, at compile time).
#include <algorithm>

#include "filters.h"
#include "progress.h"
#include "vector_path.h"
#include "whole_image.h"

#if ROZADIV_HAS_SSE2
#include <emmintrin.h>

#include "alpha_lanes.h"
#endif

namespace rozadiv {
namespace {

constexpr int32_t kReach = 2;
constexpr int32_t kFullWeight = 30;

struct Tap {
    int32_t dx, dy, weight;
};
constexpr Tap kTaps[] = {
    {0, 0, 6},  {-1, 0, 3}, {1, 0, 3},  {0, -1, 3}, {0, 1, 3},  {-1, -1, 2}, {1, -1, 2},
    {-1, 1, 2}, {1, 1, 2},  {-2, 0, 1}, {2, 0, 1},  {0, -2, 1}, {0, 2, 1},
};

// out[x] = the alpha of row[x], sixteen at a time on the vector paths.
void ExtractAlphas(VectorPath path, const Pixel32* row, int32_t width, uint8_t* out) {
    int32_t x = 0;
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) {
        for (; x + 16 <= width; x += 16) {
            __m128i alphas[4];
            for (int i = 0; i < 4; ++i) {
                const __m128i pixels =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4 * i));
                alphas[i] = _mm_srli_epi32(pixels, 24);
            }
            // Each alpha fits a signed 16-bit lane, then an unsigned byte.
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(alphas[0], alphas[1]),
                                                    _mm_packs_epi32(alphas[2], alphas[3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
        }
    }
#endif
    (void)path;
    for (; x < width; ++x) out[x] = uint8_t(row[x] >> 24);
}

// The image's alphas with kReach transparent pixels around them. Once row y is blurred, no later
// row reads the plane row kReach above it, so that row takes row y's new alphas: the plane holds
// the results without a second one.
class AlphaPlane {
  public:
    AlphaPlane(const Surface& surface, int32_t width, int32_t height, VectorPath path)
        : stride_(std::size_t(width) + 2 * kReach),
          alphas_(stride_ * (std::size_t(height) + 2 * kReach)) {
        // Every row is filled; only the border around them is set to transparent here.
        const std::size_t border = std::size_t(kReach) * stride_;
        std::fill_n(alphas_.begin(), border + kReach, uint8_t{0});
        std::fill_n(alphas_.end() - std::ptrdiff_t(border + kReach), border + kReach, uint8_t{0});
        const Pixel32* const* image = ImageRows(surface);
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* row = &alphas_[Index(0, y)];
            // A surface without a bitmap reads nothing: its alphas are 0, as they always were.
            if (image == nullptr) {
                std::fill_n(row, width, uint8_t{0});
            } else {
                ExtractAlphas(path, image[y], width, row);
            }
            // The right border of this row and the left border of the next one.
            std::fill_n(row + width, 2 * kReach, uint8_t{0});
        }
    }
    // Image coordinates; kReach beyond the image on every side is readable and 0.
    const uint8_t* At(int32_t x, int32_t y) const { return &alphas_[Index(x, y)]; }
    std::ptrdiff_t Stride() const { return std::ptrdiff_t(stride_); }

    // Where row y's new alphas go: the plane row kReach above it. Of that row, row y reads
    // each column only for the pixel below it, before that pixel's result is stored.
    uint8_t* Result(int32_t y) { return &alphas_[Index(0, y - kReach)]; }
    const uint8_t* Result(int32_t y) const { return At(0, y - kReach); }

  private:
    std::size_t Index(int32_t x, int32_t y) const {
        return std::size_t(y + kReach) * stride_ + std::size_t(x + kReach);
    }
    std::size_t stride_;
    std::vector<uint8_t, UninitialisedAllocator<uint8_t>> alphas_;
};

// The new alphas into the image, row by row; the colours stay as they are.
void WriteAlphas(Surface& surface, const AlphaPlane& plane, int32_t width, int32_t height) {
    Pixel32* const* image = ImageRows(surface);
    if (image == nullptr) return;
    for (int32_t y = 0; y < height; ++y) {
        Pixel32* pixels = image[y];
        const uint8_t* alphas = plane.Result(y);
        for (int32_t x = 0; x < width; ++x) {
            pixels[x] = (pixels[x] & plugin::kColourMask) | Pixel32(alphas[x]) << 24;
        }
    }
    MarkWholeImageWritten(surface, width, height);
}

constexpr uint16_t kThirtiethMultiplier = 17477;  // ceil(2^19 / 30)
constexpr int32_t kThirtiethShift = 19;

constexpr bool ThirtiethIsExact() {
    for (int32_t sum = 0; sum <= kFullWeight * 255; ++sum) {
        if ((sum * kThirtiethMultiplier) >> kThirtiethShift != sum / kFullWeight) return false;
    }
    return true;
}
static_assert(ThirtiethIsExact());

int32_t WeightInside(int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t weight = 0;
    for (const Tap& tap : kTaps) {
        const int32_t tx = x + tap.dx, ty = y + tap.dy;
        if (tx >= 0 && ty >= 0 && tx < width && ty < height) weight += tap.weight;
    }
    return weight;
}

int32_t WeightedSum(const AlphaPlane& plane, int32_t x, int32_t y) {
    const uint8_t* centre = plane.At(x, y);
    int32_t sum = 0;
    for (const Tap& tap : kTaps) sum += tap.weight * centre[tap.dy * plane.Stride() + tap.dx];
    return sum;
}

// New alphas of columns first .. last - 1 of row y; 0 stays 0.
void BlurScalar(const AlphaPlane& plane, int32_t y, int32_t first, int32_t last, int32_t width,
                int32_t height, uint8_t* out) {
    const bool innerRow = y >= kReach && y < height - kReach;
    for (int32_t x = first; x < last; ++x) {
        if (*plane.At(x, y) == 0) {
            out[x] = 0;
            continue;
        }
        const bool inner = innerRow && x >= kReach && x < width - kReach;
        const int32_t weight = inner ? kFullWeight : WeightInside(x, y, width, height);
        out[x] = uint8_t(WeightedSum(plane, x, y) / weight);
    }
}

#if ROZADIV_HAS_SSE2

struct Sse2Lanes {
    using V = __m128i;
    static constexpr int32_t kLanes = 8;

    static V Load(const uint8_t* alphas) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas)),
                                 _mm_setzero_si128());
    }
    static V Set1(uint16_t value) { return _mm_set1_epi16(int16_t(value)); }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V MulLo(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHiUnsigned(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V ShiftRight3(V a) { return _mm_srli_epi16(a, 3); }
    static V CmpEq(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V AndNot(V mask, V a) { return _mm_andnot_si128(mask, a); }
    static void StoreAlphas(uint8_t* out, V alphas) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(alphas, alphas));
    }
};

// Inner rows: the border columns on the scalar path, the columns between in lanes.
void BlurVector(VectorPath path, const AlphaPlane& plane, int32_t y, int32_t width, int32_t height,
                uint8_t* out) {
    constexpr int32_t kWidest = 16;
    const int32_t innerEnd = width - kReach;
    if (y < kReach || y >= height - kReach || innerEnd - kReach < kWidest) {
        return BlurScalar(plane, y, 0, width, width, height, out);
    }
    BlurScalar(plane, y, 0, kReach, width, height, out);
    const uint8_t* rowStart = plane.At(0, y);
#if ROZADIV_HAS_AVX2
    if (path == VectorPath::kAvx2) {
        avx2::AlphaBlurSpan(rowStart, plane.Stride(), kReach, innerEnd, kThirtiethMultiplier, out);
    }
#endif
    if (path == VectorPath::kSse2) {
        AlphaLanes<Sse2Lanes>::BlurSpan(rowStart, plane.Stride(), kReach, innerEnd,
                                        kThirtiethMultiplier, out);
    }
    BlurScalar(plane, y, innerEnd, width, width, height, out);
}

#endif

void BlurRow(VectorPath path, const AlphaPlane& plane, int32_t y, int32_t width, int32_t height,
             uint8_t* out) {
#if ROZADIV_HAS_SSE2
    if (path >= VectorPath::kSse2) return BlurVector(path, plane, y, width, height, out);
#endif
    (void)path;
    BlurScalar(plane, y, 0, width, width, height, out);
}

}  // namespace

int32_t AlphaChannelBlur(Surface& surface) {
    plugin::SurfaceSize size;
    if (SizeWithRoomForWholeImage(surface, &size) == 0) return 0;
    const int32_t width = size.width, height = size.height;
    const VectorPath path = ActiveVectorPath();
    AlphaPlane plane(surface, width, height, path);
    for (int32_t y = 0; y < height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, height)) != 0) return -1;
        BlurRow(path, plane, y, width, height, plane.Result(y));
    }
    // Nothing is written before the last row is done, so a cancel leaves the image as it was.
    WriteAlphas(surface, plane, width, height);
    return 0;
}

}  // namespace rozadiv
