#include "lent_surface.h"

#include <algorithm>

namespace pixhost {

namespace {

constexpr int kTileSide = 16;

int TilesAlong(int pixels) {
    return (pixels - 1) / kTileSide + 1;
}

}  // namespace

LentSurface::LentSurface(const Image& image)
    : width_(image.width),
      height_(image.height),
      bits_(image.pixels.size()),
      rows_(size_t(image.height)),
      tileFlags_(size_t(TilesAlong(image.width)) * size_t(TilesAlong(image.height)), 0),
      tiles_(tileFlags_.size(), nullptr) {
    for (int y = 0; y < height_; ++y) {
        rows_[y] = bits_.data() + size_t(height_ - 1 - y) * size_t(width_);
        std::copy_n(image.Row(y), width_, rows_[y]);
    }
    // On a lent surface the handle is only tested for being nonzero; nothing ever frees or
    // dereferences it, so the record's own address serves.
    record_.bitmap = &record_;
    record_.header.size = sizeof record_.header;
    record_.header.width = width_;
    record_.header.height = height_;  // positive: bottom-up
    record_.header.planes = 1;
    record_.header.bitCount = 32;
    record_.header.compression = 0;
    record_.bits = bits_.data();
    record_.dirtyLeft = width_;
    record_.dirtyTop = height_;
    record_.dirtyRight = -1;
    record_.dirtyBottom = -1;
    record_.stride = width_ * 4;
    record_.tilesAcross = TilesAlong(width_);
    record_.tilesDown = TilesAlong(height_);
    record_.tileFlags = tileFlags_.data();
    record_.tileCount = 0;
    record_.tiles = tiles_.data();
    record_.rows = rows_.data();
}

Image LentSurface::Pixels() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) std::copy_n(rows_[y], width_, image.Row(y));
    return image;
}

}  // namespace pixhost
