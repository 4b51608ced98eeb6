// Writes a whole result back into the image, as WriteRect over the whole image does. On Win32
// with a copy of its own: the runtime's memcpy moves a 4 MiB result well below the speed of
// plain SSE2 loads and stores, and for the fast filters the write-back is a good part of the
// run. The native runtime's copy is faster still, so there WriteRect stays.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "geometry_support.h"
#include "row_changes.h"

namespace tamarind {

// Copies count pixels; the compiler is kept from turning the loop back into a memcpy call.
inline void CopyPixels(const Pixel32* from, Pixel32* to, int32_t count) {
    int32_t x = 0;
    for (; count - x >= 8; x += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), high);
    }
    for (; x < count; ++x) to[x] = from[x];
}

// The whole image from a width x height result, top row first; the dirty rectangle becomes
// the whole image. Nothing happens on a surface without an image, as with WriteRect.
inline void WriteWholeImage(plugin::Surface& surface, const SurfaceSize& size,
                            const Pixel32* result) {
#ifndef _WIN32
    surface.WriteRect(WholeImage(size), result);
#else
    Pixel32* const* const rows = WritableRows(surface);
    if (rows == nullptr || IsEmpty(size)) return;
    for (int32_t y = 0; y < size.height; ++y)
        CopyPixels(result + std::size_t(y) * size.width, rows[y], size.width);
    // The two corners widen the dirty rectangle over everything in between.
    surface.SetPixel(0, 0, rows[0][0]);
    surface.SetPixel(size.width - 1, size.height - 1, rows[size.height - 1][size.width - 1]);
#endif
}

}  // namespace tamarind
