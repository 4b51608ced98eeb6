// Alpha boundary shrink and expand: the twin filters that move the edge of the visible content
// by one pixel per pass, four-way, on the alpha channel alone. Every decision of a pass reads
// the image as the previous pass left it and the pass lands as one whole-image write, so a
// cancel keeps the finished passes and leaves no trace of the one it stopped.
//
// Inside the image, a pixel with all four neighbours present moves exactly when the lowest
// (shrink) or highest (expand) alpha of it and its neighbours crosses the threshold, which
// needs no bounds tests and runs four pixels at a time; the frame of the image goes through
// the general rule, where a neighbour may be missing.
#include <emmintrin.h>

#include <cstdint>

#include "allocation.h"
#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "whole_image_write.h"

namespace tamarind {
namespace {

using plugin::Pixel32;

constexpr int32_t kOutside = -1;
constexpr Pixel32 kAlphaMask = ~plugin::kColourMask;

// The alpha at (x, y), or kOutside beyond the image.
int32_t AlphaAt(const PixelReader& image, int32_t x, int32_t y) {
    Pixel32 pixel = 0;
    if (image.Get(x, y, &pixel) == 0) return kOutside;
    return plugin::ChannelOf(pixel, plugin::kAlpha);
}

// True when one of the four neighbours (left, right, above, below) satisfies the test.
template <typename Test>
bool AnyNeighbour(const PixelReader& image, int32_t x, int32_t y, Test test) {
    return test(AlphaAt(image, x - 1, y)) || test(AlphaAt(image, x + 1, y)) ||
           test(AlphaAt(image, x, y - 1)) || test(AlphaAt(image, x, y + 1));
}

bool IsShrinkEdge(const PixelReader& image, int32_t x, int32_t y, int32_t threshold) {
    return AlphaAt(image, x, y) >= threshold &&
           AnyNeighbour(image, x, y, [threshold](int32_t alpha) {
               return alpha == kOutside || alpha < threshold;
           });
}

bool IsExpandEdge(const PixelReader& image, int32_t x, int32_t y, int32_t threshold) {
    return AlphaAt(image, x, y) <= threshold &&
           AnyNeighbour(image, x, y, [threshold](int32_t alpha) {
               return alpha != kOutside && alpha > threshold;
           });
}

// Below the threshold or on the edge of what is left: transparent.
struct Shrink {
    static bool Moves(const PixelReader& image, int32_t x, int32_t y, int32_t alpha,
                      int32_t threshold) {
        return alpha < threshold || IsShrinkEdge(image, x, y, threshold);
    }
    static Pixel32 Moved(Pixel32 pixel) { return pixel & plugin::kColourMask; }

    // With all four neighbours present.
    static __m128i Extreme(__m128i a, __m128i b) { return _mm_min_epu8(a, b); }
    static __m128i Crosses(__m128i alpha, __m128i threshold) {
        return _mm_cmplt_epi32(alpha, threshold);
    }
    static __m128i Moved(__m128i pixels, __m128i moving) {
        return _mm_andnot_si128(moving, pixels);
    }
};

// Above the threshold or touching what is there: opaque.
struct Expand {
    static bool Moves(const PixelReader& image, int32_t x, int32_t y, int32_t alpha,
                      int32_t threshold) {
        return alpha > threshold || IsExpandEdge(image, x, y, threshold);
    }
    static Pixel32 Moved(Pixel32 pixel) { return pixel | kAlphaMask; }

    static __m128i Extreme(__m128i a, __m128i b) { return _mm_max_epu8(a, b); }
    static __m128i Crosses(__m128i alpha, __m128i threshold) {
        return _mm_cmpgt_epi32(alpha, threshold);
    }
    static __m128i Moved(__m128i pixels, __m128i moving) { return _mm_or_si128(moving, pixels); }
};

// A row of the image as read, its neighbours above and below, and the row of the result.
struct PassRows {
    const Pixel32* above;
    const Pixel32* row;
    const Pixel32* below;
    Pixel32* out;
};

__m128i Load(const Pixel32* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

// Pixels [begin, end) of a row, four at a time, all with their four neighbours present; true
// when one changed.
template <typename Rule>
bool MoveInside(const PassRows& rows, int32_t begin, int32_t end, int32_t threshold) {
    const __m128i limit = _mm_set1_epi32(threshold);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int32_t>(kAlphaMask));
    __m128i changed = _mm_setzero_si128();
    for (int32_t x = begin; x < end; x += 4) {
        const __m128i pixels = Load(rows.row + x);
        __m128i extreme = Rule::Extreme(pixels, Load(rows.row + x - 1));
        extreme = Rule::Extreme(extreme, Load(rows.row + x + 1));
        extreme = Rule::Extreme(extreme, Load(rows.above + x));
        extreme = Rule::Extreme(extreme, Load(rows.below + x));
        const __m128i moving =
            _mm_and_si128(Rule::Crosses(_mm_srli_epi32(extreme, 24), limit), alphaMask);
        const __m128i result = Rule::Moved(pixels, moving);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.out + x), result);
        changed = _mm_or_si128(changed, _mm_xor_si128(result, pixels));
    }
    changed = _mm_or_si128(changed, _mm_srli_si128(changed, 8));
    changed = _mm_or_si128(changed, _mm_srli_si128(changed, 4));
    return _mm_cvtsi128_si32(changed) != 0;
}

// One pixel by the general rule; true when it changed.
template <typename Rule>
bool MoveOne(const PixelReader& image, int32_t x, int32_t y, int32_t threshold, Pixel32* out) {
    Pixel32 pixel = 0;
    image.Get(x, y, &pixel);
    const int32_t alpha = plugin::ChannelOf(pixel, plugin::kAlpha);
    *out = Rule::Moves(image, x, y, alpha, threshold) ? Rule::Moved(pixel) : pixel;
    return *out != pixel;
}

// Row y of a pass into out; true when a pixel changed.
template <typename Rule>
bool MoveRow(const PixelReader& image, const SurfaceSize& size, int32_t y, int32_t threshold,
             Pixel32* out) {
    // Whole four-pixel groups inside the frame; the rest by the general rule.
    const bool framed = y == 0 || y == size.height - 1;
    const int32_t groupsEnd = framed ? 1 : 1 + (size.width - 2) / 4 * 4;
    bool changed = false;
    if (groupsEnd > 1) {
        const PassRows rows{image.Row(y - 1), image.Row(y), image.Row(y + 1), out};
        changed = MoveInside<Rule>(rows, 1, groupsEnd, threshold);
    }
    changed = MoveOne<Rule>(image, 0, y, threshold, out) || changed;
    for (int32_t x = groupsEnd; x < size.width; ++x) {
        changed = MoveOne<Rule>(image, x, y, threshold, out + x) || changed;
    }
    return changed;
}

// Passes beyond this (the listed range) that change nothing report each percentage once.
constexpr int32_t kReportEveryRowUpTo = 32;

template <typename Rule>
int32_t MoveAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    const plugin::SurfaceSize size = SizeOf(surface);
    if (size.width == 0 || size.height == 0) return 0;
    // Each pass reads the image as the last one wrote it, through the same row table.
    const PixelReader image(surface);
    // A count beyond 32 bits (65 536 x 65 536 on Win32) is refused, never wrapped. Every
    // pass writes the whole buffer before it lands, so it is not cleared first.
    auto buffer = ResultImage(size);
    const int64_t totalRows = int64_t{passes} * size.height;
    for (int32_t pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int32_t y = 0; y < size.height; ++y) {
            const int64_t rowsDone = int64_t{pass} * size.height + y;
            if (plugin::ReportProgress(0, plugin::Percent(rowsDone, totalRows)) != 0) return -1;
            Pixel32* const row = buffer.data() + std::size_t(y) * size.width;
            changed = MoveRow<Rule>(image, size, y, threshold, row) || changed;
        }
        WriteWholeImage(surface, size, buffer.data());
        // A pass that changed nothing leaves every later one the same image: those only
        // report (their writes would widen a dirty rectangle that already is the whole image).
        if (!changed) {
            const bool cancelled =
                !plugin::ReportIdleSteps(int64_t{pass + 1} * size.height, totalRows - 1, totalRows,
                                         passes <= kReportEveryRowUpTo);
            return cancelled ? -1 : 0;
        }
    }
    return 0;
}

}  // namespace

int32_t ShrinkAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    return MoveAlphaBoundary<Shrink>(surface, threshold, passes);
}

int32_t ExpandAlphaBoundary(Surface& surface, int32_t threshold, int32_t passes) {
    return MoveAlphaBoundary<Expand>(surface, threshold, passes);
}

}  // namespace tamarind
