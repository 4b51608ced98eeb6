// Colour to transparent: every pixel whose blue, green and red each lie within the tolerance of
// the key gets alpha 0 and keeps its colour bytes; the rest is left alone. In place, one
// progress report at the start of each row; a cancel leaves the rows already done changed.
#include <emmintrin.h>

#include "filters.h"
#include "geometry_support.h"
#include "match_table.h"
#include "progress.h"

namespace tamarind {

using plugin::ChannelOf;
using plugin::Pixel32;

namespace {

// Four pixels at a time: a colour byte matches when it lies at most range from the key's byte,
// |v - k| being the larger of the two saturated differences. Returns one bit per pixel whose
// blue, green and red all match.
class GroupMatch {
  public:
    GroupMatch(const ColourKey& key, uint8_t range)
        : key_(_mm_set1_epi32(static_cast<int32_t>(
              plugin::MakePixel(key[plugin::kBlue], key[plugin::kGreen], key[plugin::kRed], 0)))),
          range_(_mm_set1_epi8(static_cast<char>(range))),
          alphaBytes_(_mm_set1_epi32(static_cast<int32_t>(~plugin::kColourMask))) {}

    int Matches(const Pixel32* pixels) const {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i distance =
            _mm_or_si128(_mm_subs_epu8(group, key_), _mm_subs_epu8(key_, group));
        const __m128i near = _mm_cmpeq_epi8(_mm_subs_epu8(distance, range_), _mm_setzero_si128());
        const __m128i all = _mm_cmpeq_epi32(_mm_or_si128(near, alphaBytes_), _mm_set1_epi32(-1));
        return _mm_movemask_ps(_mm_castsi128_ps(all));
    }

  private:
    __m128i key_;
    __m128i range_;
    __m128i alphaBytes_;
};

}  // namespace

int32_t ColourToTransparent(Surface& surface, const ColourKey& key, uint8_t range) {
    // 64 KiB on the stack: built afresh per call, no heap.
    const MatchTable table(range);
    const uint8_t* const red = table.Row(key[plugin::kRed]);
    const uint8_t* const green = table.Row(key[plugin::kGreen]);
    const uint8_t* const blue = table.Row(key[plugin::kBlue]);
    const GroupMatch groups(key, range);

    plugin::SurfaceSize size;
    surface.GetSize(&size);
    if (size.height == 0) return 0;
    const PixelReader image(surface);
    const int32_t groupsEnd = size.width / 4 * 4;
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        const Pixel32* const row = image.Row(y);
        // Matches are stored one by one, in order, so the dirty rectangle grows as before.
        for (int32_t x = 0; x < groupsEnd; x += 4) {
            for (int found = groups.Matches(row + x), lane = 0; found != 0; found >>= 1, ++lane) {
                if (found & 1) surface.SetPixel(x + lane, y, row[x + lane] & plugin::kColourMask);
            }
        }
        for (int32_t x = groupsEnd; x < size.width; ++x) {
            const Pixel32 pixel = row[x];
            // Red first, as the key was given; the pixel's own alpha plays no part.
            if (red[ChannelOf(pixel, plugin::kRed)] && green[ChannelOf(pixel, plugin::kGreen)] &&
                blue[ChannelOf(pixel, plugin::kBlue)]) {
                surface.SetPixel(x, y, pixel & plugin::kColourMask);
            }
        }
    }
    return 0;
}

}  // namespace tamarind
