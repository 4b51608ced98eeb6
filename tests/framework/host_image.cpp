#include "host_image.h"

#include <cstring>

#include "kvheap.h"

namespace plugin_test {

HostImage::HostImage(int32_t width, int32_t height, uint32_t fill, int32_t tileBuffers)
    : pixels_(std::size_t(width) * height, fill), rows_(height) {
    for (int32_t y = 0; y < height; ++y) {
        rows_[y] = pixels_.data() + std::size_t(height - 1 - y) * width;
    }
    const int32_t across = width > 0 ? (width - 1) / 16 + 1 : 0;
    const int32_t down = height > 0 ? (height - 1) / 16 + 1 : 0;
    tileFlags_.assign(std::size_t(across) * down + 1, 0);
    tiles_.assign(tileFlags_.size() + tileBuffers, nullptr);
    for (int32_t i = 0; i < tileBuffers; ++i) tiles_[i] = KVAlloc(16 * 16 * 4);

    record_.bitmap = &bitmapObject_;
    record_.header.size = sizeof record_.header;
    record_.header.width = width;
    record_.header.height = height;
    record_.header.planes = 1;
    record_.header.bitCount = 32;
    record_.bits = pixels_.data();
    record_.dirtyLeft = width;
    record_.dirtyTop = height;
    record_.dirtyRight = -1;
    record_.dirtyBottom = -1;
    record_.stride = width * 4;
    record_.tilesAcross = across;
    record_.tilesDown = down;
    record_.tileFlags = tileFlags_.data();
    record_.tileCount = tileBuffers;
    record_.tiles = tiles_.data();
    record_.reserved[0] = 0xA1;  // carried through untouched
    record_.reserved[2] = 0xC3;
    record_.rows = rows_.data();
    std::memcpy(&lent_, &record_, sizeof lent_);  // padding included
}

HostImage::~HostImage() {
    for (int32_t i = 0; i < lent_.tileCount; ++i) KVFree(tiles_[i]);
}

std::vector<uint32_t> HostImage::Pixels() const {
    std::vector<uint32_t> top_first;
    for (uint32_t* row : rows_) top_first.insert(top_first.end(), row, row + lent_.header.width);
    return top_first;
}

bool HostImage::HostObjectsIntact() const {
    return record_.bitmap == lent_.bitmap && record_.bits == lent_.bits &&
           record_.tileFlags == lent_.tileFlags && record_.tiles == lent_.tiles &&
           record_.rows == lent_.rows && record_.tileCount == lent_.tileCount &&
           record_.tilesAcross == lent_.tilesAcross && record_.tilesDown == lent_.tilesDown;
}

bool HostImage::UnchangedButModified() const {
    SurfaceRecord expected;
    std::memcpy(&expected, &lent_, sizeof expected);
    expected.modified = 1;
    return std::memcmp(&expected, &record_, sizeof expected) == 0;
}

}  // namespace plugin_test
