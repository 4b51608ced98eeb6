// Surface: clipping and buffer offsets, swapped corners, the dirty rectangle, images without
// pixels, Create and Release of an own image, and leaving the host's objects alone.
#include "surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "allocation.h"
#include "host_image.h"
#include "kvheap.h"
#include "platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using plugin::Pixel32;
using plugin::PixelRect;
using plugin::Surface;
using plugin::SurfaceSize;
using plugin_test::HostImage;

constexpr Pixel32 kUntouched = 0xDEADBEEF;

// A 4 x 4 host image whose pixel at (x, y) is 100 + 10 y + x, attached to a Surface.
class LentSurface : public ::testing::Test {
  protected:
    LentSurface() : host_(4, 4) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) host_.At(x, y) = Value(x, y);
        }
        surface_.Attach(host_.Record());
    }
    ~LentSurface() override { surface_.Detach(); }

    static Pixel32 Value(int x, int y) { return 100 + 10 * y + x; }
    void ExpectDirty(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        const SurfaceRecord& r = surface_.Record();
        EXPECT_EQ(r.dirtyLeft, left);
        EXPECT_EQ(r.dirtyTop, top);
        EXPECT_EQ(r.dirtyRight, right);
        EXPECT_EQ(r.dirtyBottom, bottom);
    }

    HostImage host_;
    Surface surface_;
};

TEST_F(LentSurface, ReadRectPlacesClippedPixelsAtTheirBufferOffsets) {
    std::array<Pixel32, 16> buffer;
    buffer.fill(kUntouched);
    EXPECT_EQ(surface_.ReadRect({-2, -2, 1, 1}, buffer.data()), 1);
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4 - 2, y = i / 4 - 2;
        const Pixel32 expected = x >= 0 && y >= 0 ? Value(x, y) : kUntouched;
        EXPECT_EQ(buffer[i], expected) << "element " << i;
    }
}

TEST_F(LentSurface, ReadRectClipsTheFarEdgesAndOrdersCorners) {
    std::array<Pixel32, 9> buffer;
    buffer.fill(kUntouched);
    EXPECT_EQ(surface_.ReadRect({4, 4, 2, 2}, buffer.data()), 1);  // {2, 2} .. {4, 4}
    EXPECT_EQ(buffer[0], Value(2, 2));
    EXPECT_EQ(buffer[1], Value(3, 2));
    EXPECT_EQ(buffer[2], kUntouched);
    EXPECT_EQ(buffer[4], Value(3, 3));
    EXPECT_EQ(buffer[8], kUntouched);
}

TEST_F(LentSurface, ReadRectOutsideTheImageCopiesNothing) {
    for (const PixelRect rect : {PixelRect{4, 0, 5, 1}, PixelRect{0, 4, 1, 5},
                                 PixelRect{-3, 0, -1, 1}, PixelRect{0, -2, 1, -1}}) {
        Pixel32 buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
        EXPECT_EQ(surface_.ReadRect(rect, buffer), 0);
        EXPECT_EQ(buffer[0], kUntouched);
    }
}

TEST_F(LentSurface, WriteRectWithSwappedCornersWritesTheSamePixels) {
    std::vector<Pixel32> source(16);
    std::iota(source.begin(), source.end(), 1u);
    surface_.WriteRect({3, 3, 0, 0}, source.data());
    const std::vector<Pixel32> swapped = host_.Pixels();
    surface_.WriteRect({0, 0, 3, 3}, std::vector<Pixel32>(16, 0).data());
    surface_.WriteRect({0, 0, 3, 3}, source.data());
    EXPECT_EQ(host_.Pixels(), swapped);
    EXPECT_EQ(swapped, source);
    ExpectDirty(0, 0, 3, 3);
}

TEST_F(LentSurface, WriteRectWritesOnlyInsideAndWidensByTheClippedBounds) {
    std::vector<Pixel32> source(9, 7);
    surface_.WriteRect({2, -1, 4, 1}, source.data());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(host_.At(x, y), x >= 2 && y <= 1 ? 7u : Value(x, y)) << x << "," << y;
        }
    }
    ExpectDirty(2, 0, 3, 1);
}

TEST_F(LentSurface, WriteRectOutsideChangesNothing) {
    std::vector<Pixel32> source(4, 7);
    surface_.WriteRect({4, 4, 5, 5}, source.data());
    surface_.WriteRect({-2, 0, -1, 1}, source.data());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(host_.At(x, y), Value(x, y));
    }
    ExpectDirty(4, 4, -1, -1);
}

TEST_F(LentSurface, SetPixelWidensTheDirtyRectangleOneCornerAtATime) {
    surface_.SetPixel(2, 1, 5);
    ExpectDirty(2, 1, 2, 1);
    surface_.SetPixel(0, 3, 6);
    ExpectDirty(0, 1, 2, 3);
    EXPECT_EQ(host_.At(2, 1), 5u);
    EXPECT_EQ(host_.At(0, 3), 6u);
}

TEST_F(LentSurface, PixelAccessOutsideTheImageDoesNothing) {
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
        surface_.SetPixel(x, y, 9);
        Pixel32 pixel = kUntouched;
        EXPECT_EQ(surface_.GetPixel(x, y, &pixel), 0);
        EXPECT_EQ(pixel, kUntouched);
    }
    ExpectDirty(4, 4, -1, -1);
    Pixel32 pixel = 0;
    EXPECT_EQ(surface_.GetPixel(3, 2, &pixel), 1);
    EXPECT_EQ(pixel, Value(3, 2));
}

// A record with a size in its header but no bitmap, or no pixel memory, has no image.
class SurfaceWithoutImage : public ::testing::TestWithParam<bool> {};

TEST_P(SurfaceWithoutImage, NoPixelOrDirtyBoundChanges) {
    HostImage host(4, 4, 3);
    if (GetParam()) {
        host.Record()->bitmap = nullptr;
    } else {
        host.Record()->bits = nullptr;
    }
    Surface surface;
    surface.Attach(host.Record());
    Pixel32 buffer[16] = {};
    Pixel32 pixel = kUntouched;
    EXPECT_EQ(surface.ReadRect({0, 0, 3, 3}, buffer), 0);
    EXPECT_EQ(surface.GetPixel(1, 1, &pixel), 0);
    EXPECT_EQ(pixel, kUntouched);
    surface.WriteRect({0, 0, 3, 3}, buffer);
    surface.SetPixel(1, 1, 0);
    SurfaceSize size;
    surface.GetSize(&size);
    EXPECT_EQ(size.width, GetParam() ? 4 : 0);  // only pixel memory decides the size
    EXPECT_EQ(size.height, GetParam() ? 4 : 0);
    surface.Detach();
    EXPECT_EQ(host.Pixels(), std::vector<Pixel32>(16, 3));
    EXPECT_EQ(host.Record()->dirtyRight, -1);
    EXPECT_EQ(host.Record()->dirtyLeft, 4);
}

INSTANTIATE_TEST_SUITE_P(BitmapOrBitsMissing, SurfaceWithoutImage, ::testing::Bool());

TEST(SurfaceLending, DetachCopiesBackAndForgetsEveryHostObject) {
    const int32_t liveBlocks = KVLiveBlockCount();
    HostImage host(20, 20);
    {
        Surface surface;
        surface.Attach(host.Record());
        EXPECT_EQ(surface.HostRecord(), host.Record());
        surface.SetPixel(5, 6, 1);
        surface.Record().modified = 1;
        surface.Detach();
        EXPECT_EQ(surface.HostRecord(), nullptr);
        const SurfaceRecord& copy = surface.Record();
        EXPECT_EQ(copy.bitmap, nullptr);
        EXPECT_EQ(copy.bits, nullptr);
        EXPECT_EQ(copy.rows, nullptr);
        EXPECT_EQ(copy.tiles, nullptr);
        EXPECT_EQ(copy.tileFlags, nullptr);
        EXPECT_EQ(copy.tileCount, 0);
    }
    EXPECT_TRUE(host.HostObjectsIntact());
    EXPECT_EQ(KVLiveBlockCount(), liveBlocks + host.Lent().tileCount);
    EXPECT_EQ(host.Record()->modified, 1);
    EXPECT_EQ(host.Record()->dirtyLeft, 5);
    EXPECT_EQ(host.Record()->dirtyBottom, 6);
    EXPECT_EQ(host.Record()->reserved[0], 0xA1);
    EXPECT_EQ(host.At(5, 6), 1u);
}

class OwnSurface : public ::testing::Test {
  protected:
    void TearDown() override {
        plugin::SetAllocatorForTesting(nullptr);
        platform::FailDibCreationForTesting(false);
        EXPECT_EQ(platform::LiveDibCount(), liveDibs_);
    }
    static void ExpectEmpty(const Surface& surface) {
        const SurfaceRecord& r = surface.Record();
        EXPECT_EQ(r.bitmap, nullptr);
        EXPECT_EQ(r.bits, nullptr);
        EXPECT_EQ(r.rows, nullptr);
        EXPECT_EQ(r.tiles, nullptr);
        EXPECT_EQ(r.tileFlags, nullptr);
        EXPECT_EQ(r.tileCount, 0);
    }
    const int32_t liveDibs_ = platform::LiveDibCount();
};

TEST_F(OwnSurface, CreateMakesAnOpaqueWhiteBottomUpImageWithEmptyTables) {
    Surface surface;
    ASSERT_EQ(surface.Create({20, 17}), 0);
    const SurfaceRecord& r = surface.Record();
    EXPECT_NE(r.bitmap, nullptr);
    EXPECT_EQ(r.header.size, 40u);
    EXPECT_EQ(r.header.width, 20);
    EXPECT_EQ(r.header.height, 17);
    EXPECT_EQ(r.header.planes, 1);
    EXPECT_EQ(r.header.bitCount, 32);
    EXPECT_EQ(r.tilesAcross, 2);
    EXPECT_EQ(r.tilesDown, 2);
    EXPECT_EQ(r.stride, 80);
    EXPECT_EQ(r.dirtyLeft, 20);
    EXPECT_EQ(r.dirtyTop, 17);
    EXPECT_EQ(r.dirtyRight, -1);
    EXPECT_EQ(r.dirtyBottom, -1);
    EXPECT_EQ(r.tileCount, 0);
    EXPECT_EQ(r.modified, 0);
    const uint8_t* bits = static_cast<const uint8_t*>(r.bits);
    EXPECT_EQ(std::count(bits, bits + 17 * 80, 0xFF), 17 * 80);
    EXPECT_EQ(std::count(r.tileFlags, r.tileFlags + 4, 0), 4);
    for (int y = 0; y < 17; ++y) {
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(r.rows[y]), bits + (16 - y) * 80) << y;
    }
    for (int y = 17; y < 17 + 16; ++y) EXPECT_EQ(r.rows[y], nullptr) << y;
    SurfaceSize size;
    EXPECT_EQ(surface.GetSize(&size), &size);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(size.height, 17);
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_ + 1);
#ifdef _WIN32
    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(r.bitmap, sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBm.bmBits, r.bits);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    EXPECT_EQ(section.dsBmih.biWidth, 20);
    EXPECT_EQ(section.dsBmih.biHeight, 17);
#endif
}

TEST_F(OwnSurface, CreateReplacesThePreviousImage) {
    Surface surface;
    ASSERT_EQ(surface.Create({3, 3}), 0);
    surface.SetPixel(1, 1, 0);
    ASSERT_EQ(surface.Create({5, 2}), 0);
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_ + 1);
    Pixel32 pixel = 0;
    EXPECT_EQ(surface.GetPixel(4, 1, &pixel), 1);
    EXPECT_EQ(pixel, 0xFFFFFFFFu);
    EXPECT_EQ(surface.Record().dirtyRight, -1);
}

TEST_F(OwnSurface, CreateFailuresLeaveTheSurfaceEmpty) {
    Surface surface;
    EXPECT_EQ(surface.Create({0, 5}), -1);
    ExpectEmpty(surface);
    EXPECT_EQ(surface.Create({5, -1}), -1);
    ExpectEmpty(surface);

    platform::FailDibCreationForTesting(true);
    EXPECT_EQ(surface.Create({5, 5}), -1);
    ExpectEmpty(surface);
    platform::FailDibCreationForTesting(false);

    // The DIB is made, its tables cannot be: the DIB goes again.
    plugin::SetAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    EXPECT_EQ(surface.Create({5, 5}), -1);
    ExpectEmpty(surface);
}

TEST_F(OwnSurface, ReleaseGivesBackExactlyTheListedTileBuffers) {
    const int32_t liveBlocks = KVLiveBlockCount();
    void* unlisted = KVAlloc(64);
    {
        Surface surface;
        ASSERT_EQ(surface.Create({40, 40}), 0);  // 3 x 3 tiles
        SurfaceRecord& r = surface.Record();
        r.tiles[0] = KVAlloc(64);
        r.tiles[1] = KVAlloc(64);
        r.tiles[2] = unlisted;
        r.tileCount = 2;
        EXPECT_EQ(KVLiveBlockCount(), liveBlocks + 3);
        surface.Release();
        ExpectEmpty(surface);
        EXPECT_EQ(KVLiveBlockCount(), liveBlocks + 1);
        EXPECT_EQ(platform::LiveDibCount(), liveDibs_);
    }
    KVFree(unlisted);
    EXPECT_EQ(KVLiveBlockCount(), liveBlocks);
}

TEST_F(OwnSurface, DestructionReleasesTheOwnImage) {
    {
        Surface surface;
        ASSERT_EQ(surface.Create({8, 8}), 0);
    }
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_);
}

// An image kept in working memory lays out and reads like a DIB-backed one, makes no DIB, and
// each kind of image is freed its own way when the other replaces it (LeakSanitizer and the
// DIB count tell).
TEST_F(OwnSurface, AnImageInWorkingMemoryIsLaidOutAsADibAndFreedAsItsOwn) {
    struct InMemory : Surface {
        int32_t Create(const SurfaceSize& size) override { return CreateInMemory(size); }
        int32_t CreateDib(const SurfaceSize& size) { return Surface::Create(size); }
    } surface;
    ASSERT_EQ(surface.Create({20, 17}), 0);
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_);
    const SurfaceRecord& r = surface.Record();
    EXPECT_NE(r.bitmap, nullptr);
    EXPECT_EQ(r.stride, 80);
    EXPECT_EQ(r.dirtyRight, -1);
    const uint8_t* bits = static_cast<const uint8_t*>(r.bits);
    EXPECT_EQ(std::count(bits, bits + 17 * 80, 0xFF), 17 * 80);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(r.rows[0]), bits + 16 * 80);
    surface.SetPixel(3, 2, 0x12345678u);
    Pixel32 pixel = 0;
    EXPECT_EQ(surface.GetPixel(3, 2, &pixel), 1);
    EXPECT_EQ(pixel, 0x12345678u);

    ASSERT_EQ(surface.CreateDib({4, 4}), 0);
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_ + 1);
    ASSERT_EQ(surface.Create({4, 4}), 0);
    EXPECT_EQ(platform::LiveDibCount(), liveDibs_);

    plugin::SetAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    EXPECT_EQ(surface.Create({5, 5}), -1);
    ExpectEmpty(surface);
}

// Create is reached through the virtual table, as by code handed a Surface.
TEST_F(OwnSurface, CreateIsReachedThroughTheVirtualTable) {
    struct Counting : Surface {
        int32_t Create(const SurfaceSize& size) override {
            ++calls;
            return Surface::Create(size);
        }
        int calls = 0;
    } counting;
    Surface& surface = counting;
    EXPECT_EQ(surface.Create({2, 2}), 0);
    EXPECT_EQ(counting.calls, 1);
}

}  // namespace
