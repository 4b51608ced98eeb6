// The record pixhost lends a plug-in: a host-owned 32-bit bottom-up pixel block with a row
// table whose entry y is the top row y, the 16 x 16 tile grid with its flags and no tile
// buffers, an empty dirty rectangle, and the pixels read back through the host's own table.
#include "lent_surface.h"

#include <gtest/gtest.h>

namespace pixhost_test {
namespace {

pixhost::Image NumberedImage(int width, int height) {
    pixhost::Image image(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint32_t(i) * 2654435761u;
    return image;
}

TEST(LentSurface, IsABottomUpDibWithTheTopRowFirstInTheRowTable) {
    const pixhost::Image image = NumberedImage(20, 17);
    pixhost::LentSurface surface(image);
    const SurfaceRecord& record = surface.Record();
    EXPECT_NE(record.bitmap, nullptr);
    EXPECT_EQ(record.header.size, 40u);
    EXPECT_EQ(record.header.width, 20);
    EXPECT_EQ(record.header.height, 17);
    EXPECT_EQ(record.header.planes, 1);
    EXPECT_EQ(record.header.bitCount, 32);
    EXPECT_EQ(record.header.compression, 0u);
    EXPECT_EQ(record.stride, 80);
    const auto* bits = static_cast<const uint8_t*>(record.bits);
    for (int y = 0; y < 17; ++y) {
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(record.rows[y]), bits + (16 - y) * 80) << y;
        for (int x = 0; x < 20; ++x) ASSERT_EQ(record.rows[y][x], image.pixels[y * 20 + x]);
    }
}

TEST(LentSurface, HasATileGridWithoutBuffersAndAnEmptyDirtyRectangle) {
    pixhost::LentSurface surface(NumberedImage(33, 16));
    const SurfaceRecord& record = surface.Record();
    EXPECT_EQ(record.tilesAcross, 3);
    EXPECT_EQ(record.tilesDown, 1);
    ASSERT_NE(record.tileFlags, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(record.tileFlags[i], 0);
    ASSERT_NE(record.tiles, nullptr);
    EXPECT_EQ(record.tileCount, 0);
    EXPECT_EQ(record.dirtyLeft, 33);
    EXPECT_EQ(record.dirtyTop, 16);
    EXPECT_EQ(record.dirtyRight, -1);
    EXPECT_EQ(record.dirtyBottom, -1);
    EXPECT_EQ(record.modified, 0);
}

TEST(LentSurface, ReadsThePixelsBackThroughItsOwnRowTable) {
    const pixhost::Image image = NumberedImage(5, 4);
    pixhost::LentSurface surface(image);
    SurfaceRecord& record = surface.Record();
    record.rows[3][4] = 0x12345678u;  // a plug-in writes the bottom right pixel
    record.rows = nullptr;  // and hands back a record whose addresses the host does not trust
    pixhost::Image expected = image;
    expected.At(4, 3) = 0x12345678u;
    EXPECT_EQ(surface.Pixels().pixels, expected.pixels);
}

}  // namespace
}  // namespace pixhost_test
