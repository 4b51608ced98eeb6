// The interference wave and wobble filters: every pixel fetched from a source displaced by
// random sine-wave tables. The interference wave shifts columns sideways by Tx[x] and rows up
// or down by Ty[y]; the wobble shifts each column diagonally by T[x] in both directions. The
// result goes to a copy that is written back in one piece, so sources always come from the
// unchanged image and a cancel changes nothing.
#include "filters.h"
#include "geometry_support.h"
#include "progress.h"
#include "wave_tables.h"

namespace tamarind {
namespace {

// Fills the result from (x - dx, y - dy), the offsets of (x, y). A source outside the image
// repeats the last pixel read in scan order; until the first read inside the image, a pixel
// keeps its own value (the result starts as a copy of the image).
template <typename Offsets>
int32_t Displace(Surface& surface, const SurfaceSize& size, const Offsets& offsets) {
    WorkingBuffer<Pixel32> result = CopyOfImage(surface, size);
    Pixel32 sample = 0;
    bool sampled = false;
    Pixel32* out = result.data();
    for (int32_t y = 0; y < size.height; ++y) {
        if (plugin::ReportProgress(0, plugin::Percent(y, size.height)) != 0) return -1;
        for (int32_t x = 0; x < size.width; ++x, ++out) {
            const auto [dx, dy] = offsets(x, y);
            if (surface.GetPixel(x - dx, y - dy, &sample) != 0) sampled = true;
            if (sampled) *out = sample;
        }
    }
    surface.WriteRect(WholeImage(size), result.data());
    return 0;
}

struct Offset {
    int32_t dx;
    int32_t dy;
};

}  // namespace

int32_t InterferenceWave(Surface& surface, int32_t period) {
    const SurfaceSize size = SizeOf(surface);
    // A period below 1 has no wave length to draw (r() % 0).
    if (period < 1) return 0;
    // The tables come first, so an image without pixels still takes its draws.
    const WorkingBuffer<int32_t> across = BuildWaveTable(size.width, period);
    const WorkingBuffer<int32_t> down = BuildWaveTable(size.height, period);
    if (IsEmpty(size)) return 0;
    return Displace(surface, size, [&](int32_t x, int32_t y) {
        return Offset{across[x], down[y]};
    });
}

int32_t Wobble(Surface& surface, int32_t period, int32_t amplitudeLimit) {
    const SurfaceSize size = SizeOf(surface);
    if (period < 1) return 0;
    const WorkingBuffer<int32_t> table = BuildWobbleTable(size.width, period, amplitudeLimit);
    if (IsEmpty(size)) return 0;
    return Displace(surface, size, [&](int32_t x, int32_t) { return Offset{table[x], table[x]}; });
}

}  // namespace tamarind
