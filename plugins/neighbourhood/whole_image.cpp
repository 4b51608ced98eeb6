#include "whole_image.h"

#include <algorithm>
#include <limits>

namespace rozadiv {

std::size_t PixelCount(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    const uint64_t count = uint64_t(width) * uint64_t(height);
    // Every buffer a filter sizes from the image (whole-image pixels, a padded byte plane, rows
    // of 16-byte cells) then stays addressable without overflow.
    if (count > std::numeric_limits<std::size_t>::max() / 16) return 0;
    return static_cast<std::size_t>(count);
}

void RequireRoomForWholeImage(std::size_t pixelCount) {
    const std::size_t bytes = plugin::ArrayBytes<Pixel32>(pixelCount);
    plugin::ReturnWorkingBlock(plugin::TakeWorkingBlock(bytes), bytes);
}

std::size_t SizeWithRoomForWholeImage(const plugin::Surface& surface, plugin::SurfaceSize* size) {
    surface.GetSize(size);
    const std::size_t pixelCount = PixelCount(size->width, size->height);
    if (pixelCount != 0) RequireRoomForWholeImage(pixelCount);
    return pixelCount;
}

bool WholeImage::Read(const plugin::Surface& surface) {
    plugin::SurfaceSize size;
    surface.GetSize(&size);
    const std::size_t count = PixelCount(size.width, size.height);
    if (count == 0) return false;
    pixels_.resize(count);
    width_ = size.width;
    height_ = size.height;
    // A surface without a bitmap reads nothing: the filters then see transparent black, as
    // they always have.
    if (surface.ReadRect(Whole(), pixels_.data()) == 0) {
        std::fill(pixels_.begin(), pixels_.end(), Pixel32{0});
    }
    return true;
}

void WholeImage::WriteBack(plugin::Surface& surface) const {
    surface.WriteRect(Whole(), pixels_.data());
}

}  // namespace rozadiv
