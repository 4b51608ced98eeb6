#include "surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "allocation.h"
#include "kvheap.h"
#include "platform.h"

namespace plugin {

// A rectangle after ordering and clipping, with where its rows sit in the packed buffer.
// Offsets are 64-bit: a rectangle may reach far outside the image.
struct Surface::ClippedRect {
    int32_t left, top, right, bottom;
    int64_t bufferRowLength;
    int64_t skipX, skipY;

    int64_t BufferOffset(int32_t y) const { return (skipY + (y - top)) * bufferRowLength + skipX; }
    std::size_t RowBytes() const { return std::size_t(right - left + 1) * sizeof(Pixel32); }
};

namespace {
constexpr int32_t kTileSize = 16;
constexpr int32_t kRowTableSlack = 16;  // null entries after the last row
}  // namespace

// The header, dirty rectangle and stride are zeroed too, though Create and Attach overwrite
// them: a record of indeterminate bytes is nothing to copy around.
Surface::Surface() : hostRecord_(nullptr), record_{} {}

Surface::~Surface() {
    Release();
}

void Surface::Attach(SurfaceRecord* host) {
    std::memcpy(&record_, host, sizeof record_);
    memory_ = ImageMemory::kDibSection;
    hostRecord_ = host;
}

void Surface::Detach() {
    if (hostRecord_ != nullptr) {
        std::memcpy(hostRecord_, &record_, sizeof record_);
        hostRecord_ = nullptr;
    }
    ForgetImage();
}

void Surface::ForgetImage() {
    memory_ = ImageMemory::kDibSection;
    record_.bitmap = nullptr;
    record_.bits = nullptr;
    record_.tilesAcross = 0;
    record_.tilesDown = 0;
    record_.tiles = nullptr;
    record_.tileCount = 0;
    record_.tileFlags = nullptr;
    record_.rows = nullptr;
}

int32_t Surface::Create(const SurfaceSize& size) {
    return MakeImage(size, ImageMemory::kDibSection);
}

int32_t Surface::CreateInMemory(const SurfaceSize& size) {
    return MakeImage(size, ImageMemory::kWorkingMemory);
}

// The pixel memory of a new image, or null when it cannot be had.
void* Surface::NewImageMemory(const SurfaceBitmapHeader& header, std::size_t bytes,
                              ImageMemory memory) {
    if (memory == ImageMemory::kWorkingMemory) {
        try {
            void* const bits = AllocateBytes(bytes);
            // No drawing call ever sees the handle of a working-memory image; its memory
            // stands in for it, so that the image counts as present.
            record_.bitmap = bits;
            return bits;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    const std::optional<platform::Dib> dib = platform::CreateDib(header);
    if (!dib) return nullptr;
    record_.bitmap = dib->handle;
    return dib->bits;
}

int32_t Surface::MakeImage(const SurfaceSize& size, ImageMemory memory) {
    Release();
    SurfaceBitmapHeader& header = record_.header;
    header = SurfaceBitmapHeader{};
    record_.bits = nullptr;
    // A size below 1 has no image to make; a width whose stride overflows neither.
    if (size.width < 1 || size.height < 1 || size.width > INT32_MAX / 4) return -1;
    header.size = sizeof header;
    header.width = size.width;
    header.height = size.height;  // positive: bottom-up
    header.planes = 1;
    header.bitCount = 32;
    header.compression = 0;
    const int32_t stride = (size.width * 4 + 3) & ~3;

    const std::size_t bytes = std::size_t(size.height) * std::size_t(stride);
    record_.bits = NewImageMemory(header, bytes, memory);
    if (record_.bits == nullptr) return -1;
    memory_ = memory;
    std::memset(record_.bits, 0xFF, bytes);
    record_.stride = stride;
    record_.dirtyLeft = size.width;
    record_.dirtyTop = size.height;
    record_.dirtyRight = -1;
    record_.dirtyBottom = -1;
    try {
        BuildTables();
    } catch (const std::bad_alloc&) {
        Release();
        return -1;
    }
    return 0;
}

void Surface::BuildTables() {
    const int32_t width = record_.header.width;
    const int32_t height = record_.header.height;
    record_.tilesAcross = (width - 1) / kTileSize + 1;
    record_.tilesDown = (height - 1) / kTileSize + 1;
    const std::size_t tileCount = std::size_t(record_.tilesAcross) * record_.tilesDown;

    FreeBytes(record_.tileFlags);
    record_.tileFlags = nullptr;
    record_.tileFlags = AllocateArray<uint8_t>(tileCount);
    std::memset(record_.tileFlags, 0, tileCount);

    FreeBytes(record_.tiles);
    record_.tiles = nullptr;
    record_.tileCount = 0;
    record_.tiles = AllocateArray<void*>(tileCount);

    FreeBytes(record_.rows);
    record_.rows = nullptr;
    record_.rows = AllocateArray<uint32_t*>(std::size_t(height) + kRowTableSlack);
    uint8_t* const bits = static_cast<uint8_t*>(record_.bits);
    for (int32_t y = 0; y < height; ++y) {
        // Row 0 is the top row, the last row of the bottom-up DIB.
        record_.rows[y] =
            reinterpret_cast<uint32_t*>(bits + std::size_t(height - 1 - y) * record_.stride);
    }
    std::fill_n(record_.rows + height, kRowTableSlack, nullptr);
}

void Surface::Release() {
    if (record_.bitmap != nullptr) {
        if (memory_ == ImageMemory::kWorkingMemory) {
            FreeBytes(record_.bits);
        } else {
            platform::DeleteDib(record_.bitmap);
        }
    }
    memory_ = ImageMemory::kDibSection;
    record_.bitmap = nullptr;
    record_.bits = nullptr;
    record_.modified = 0;
    record_.tilesAcross = 0;
    record_.tilesDown = 0;
    FreeBytes(record_.tileFlags);
    record_.tileFlags = nullptr;
    for (int32_t i = 0; i < record_.tileCount; ++i) KVFree(record_.tiles[i]);
    FreeBytes(record_.tiles);
    FreeBytes(record_.rows);
    record_.rows = nullptr;
    record_.tiles = nullptr;
    record_.tileCount = 0;
}

SurfaceSize* Surface::GetSize(SurfaceSize* size) const {
    if (record_.bits == nullptr) {
        *size = {0, 0};
    } else {
        *size = {record_.header.width, record_.header.height};
    }
    return size;
}

bool Surface::Clip(const PixelRect& rect, ClippedRect* clipped) const {
    int32_t left = std::min(rect.x0, rect.x1);
    int32_t right = std::max(rect.x0, rect.x1);
    int32_t top = std::min(rect.y0, rect.y1);
    int32_t bottom = std::max(rect.y0, rect.y1);
    const int32_t width = record_.header.width;
    const int32_t height = record_.header.height;
    if (right < 0 || bottom < 0 || left >= width || top >= height || !HasImage()) return false;

    clipped->bufferRowLength = int64_t{right} - left + 1;
    clipped->skipX = left < 0 ? -int64_t{left} : 0;
    clipped->skipY = top < 0 ? -int64_t{top} : 0;
    clipped->left = std::max(left, 0);
    clipped->top = std::max(top, 0);
    clipped->right = std::min(right, width - 1);
    clipped->bottom = std::min(bottom, height - 1);
    return true;
}

int32_t Surface::ReadRect(const PixelRect& rect, Pixel32* buffer) const {
    ClippedRect clipped;
    if (!Clip(rect, &clipped)) return 0;
    for (int32_t y = clipped.top; y <= clipped.bottom; ++y) {
        std::memcpy(buffer + clipped.BufferOffset(y), record_.rows[y] + clipped.left,
                    clipped.RowBytes());
    }
    return 1;
}

void Surface::WriteRect(const PixelRect& rect, const Pixel32* buffer) {
    ClippedRect clipped;
    if (!Clip(rect, &clipped)) return;
    for (int32_t y = clipped.top; y <= clipped.bottom; ++y) {
        std::memcpy(record_.rows[y] + clipped.left, buffer + clipped.BufferOffset(y),
                    clipped.RowBytes());
    }
    WidenDirty(clipped.left, clipped.top, clipped.right, clipped.bottom);
}

}  // namespace plugin
