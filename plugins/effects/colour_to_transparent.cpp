// Colour to transparent: every pixel whose blue, green and red each lie within the tolerance of
// the key gets alpha 0 and keeps its colour bytes; the rest is left alone. In place, one
// progress report at the start of each row; a cancel leaves the rows already done changed.
#include <emmintrin.h>

#include <bit>
#include <cstring>

#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "row_changes.h"

namespace tamarind {

using plugin::Pixel32;

namespace {

__m128i Load(const Pixel32* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

// Four pixels at a time: a colour byte matches when it lies at most range from the key's byte,
// |v - k| being the larger of the two saturated differences; a pixel matches when its blue,
// green and red all do, whatever its alpha.
class GroupMatch {
  public:
    GroupMatch(const ColourKey& key, uint8_t range)
        : key_(_mm_set1_epi32(static_cast<int32_t>(
              plugin::MakePixel(key[plugin::kBlue], key[plugin::kGreen], key[plugin::kRed], 0)))),
          range_(_mm_set1_epi8(static_cast<char>(range))),
          alphaBytes_(_mm_set1_epi32(static_cast<int32_t>(~plugin::kColourMask))) {}

    // All ones in the lanes that match.
    __m128i Lanes(__m128i group) const {
        const __m128i distance =
            _mm_or_si128(_mm_subs_epu8(group, key_), _mm_subs_epu8(key_, group));
        const __m128i near = _mm_cmpeq_epi8(_mm_subs_epu8(distance, range_), _mm_setzero_si128());
        return _mm_cmpeq_epi32(_mm_or_si128(near, alphaBytes_), _mm_set1_epi32(-1));
    }

    // The group with the alpha of its matching lanes cleared.
    __m128i Cleared(__m128i group) const {
        return _mm_andnot_si128(_mm_and_si128(Lanes(group), alphaBytes_), group);
    }

    // One bit per matching pixel of the up to four from x on, the first in bit 0.
    int Matches(const Pixel32* row, int32_t x, int32_t width) const {
        if (width - x >= 4) return Bits(Load(row + x));
        Pixel32 tail[4] = {};
        std::memcpy(tail, row + x, std::size_t(width - x) * sizeof(Pixel32));
        return Bits(Load(tail)) & ((1 << (width - x)) - 1);
    }

  private:
    int Bits(__m128i group) const { return _mm_movemask_ps(_mm_castsi128_ps(Lanes(group))); }

    __m128i key_;
    __m128i range_;
    __m128i alphaBytes_;
};

// The first and the last matching pixel of a row; first is width when none does. Matches are
// found from both ends, so the clearing between them needs no test per group.
struct MatchSpan {
    int32_t first;
    int32_t last;
};

MatchSpan FindMatches(const GroupMatch& groups, const Pixel32* row, int32_t width) {
    int found = 0;
    int32_t first = 0;
    while (first < width && (found = groups.Matches(row, first, width)) == 0) first += 4;
    if (first >= width) return {width, -1};
    first += std::countr_zero(unsigned(found));
    int32_t last = (width - 1) / 4 * 4;
    while ((found = groups.Matches(row, last, width)) == 0) last -= 4;
    return {first, last + 31 - std::countl_zero(unsigned(found))};
}

// Clears the alpha of every matching pixel in [span.first, span.last]: whole groups stored
// back as they are but for the matches, a group cut off by the row's end pixel by pixel.
void ClearMatches(const GroupMatch& groups, Pixel32* row, int32_t width, MatchSpan span) {
    int32_t x = span.first / 4 * 4;
    for (; x <= span.last && width - x >= 4; x += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), groups.Cleared(Load(row + x)));
    }
    if (x > span.last) return;
    const int found = groups.Matches(row, x, width);
    for (int lane = 0; x + lane < width; ++lane) {
        if (found >> lane & 1) row[x + lane] &= plugin::kColourMask;
    }
}

}  // namespace

int32_t ColourToTransparent(Surface& surface, const ColourKey& key, uint8_t range) {
    const GroupMatch groups(key, range);
    const plugin::SurfaceSize size = SizeOf(surface);
    if (size.height == 0) return 0;
    Pixel32* const* const rows = WritableRows(surface);
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        if (rows == nullptr) continue;
        Pixel32* const row = rows[y];
        const MatchSpan span = FindMatches(groups, row, size.width);
        if (span.first > span.last) continue;
        ClearMatches(groups, row, size.width, span);
        // The dirty rectangle widens over the row's first and last change, as it would pixel
        // by pixel (a cancel only comes between rows).
        surface.SetPixel(span.first, y, row[span.first]);
        surface.SetPixel(span.last, y, row[span.last]);
    }
    return 0;
}

}  // namespace tamarind
