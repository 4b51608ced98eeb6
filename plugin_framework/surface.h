// Surface: the plug-in's object around one SurfaceRecord. It either holds a private copy of a
// record the host lends (Attach ... Detach), or owns an image of its own in a DIB section
// (Create ... Release; or in working memory, for images the host never sees). Pixel operations go
// through the row table, clip to the image, do nothing without an image, and widen the record's
// dirty rectangle on every write, so the host knows which part of its layer changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixel.h"
#include "plugin_api.h"

namespace plugin {

class Surface {
  public:
    Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Makes an opaque white image of its own, width x height, with empty tile tables.
    // 0 on success; -1 when the image cannot be made (the Surface is then empty).
    virtual int32_t Create(const SurfaceSize& size);
    virtual ~Surface();

    // Works on a copy of the host's record from now on; frees nothing held before.
    void Attach(SurfaceRecord* host);
    // Copies the record back to the host (when attached) and forgets every handle and address,
    // so destroying the Surface frees nothing of the host's.
    void Detach();
    // Frees what the Surface owns: the DIB, its tables and the listed tile buffers (KVFree).
    void Release();

    // {width, height}, or {0, 0} without pixel memory; returns size.
    SurfaceSize* GetSize(SurfaceSize* size) const;

    // Copies the rectangle (clipped) into a packed buffer of the whole rectangle. 1 when it
    // meets the image, 0 when it lies outside or there is no image.
    int32_t ReadRect(const PixelRect& rect, Pixel32* buffer) const;
    // Copies a packed buffer of the whole rectangle into its clipped part.
    void WriteRect(const PixelRect& rect, const Pixel32* buffer);

    // 1 and the pixel at (x, y) when inside the image; 0 and *pixel untouched otherwise.
    // Inline, like SetPixel: several filters go through the image one pixel at a time.
    int32_t GetPixel(int32_t x, int32_t y, Pixel32* pixel) const {
        if (!Contains(x, y)) return 0;
        *pixel = record_.rows[y][x];
        return 1;
    }
    // Stores the pixel when inside the image and widens the dirty rectangle to (x, y).
    void SetPixel(int32_t x, int32_t y, Pixel32 pixel) {
        if (!Contains(x, y)) return;
        record_.rows[y][x] = pixel;
        WidenDirty(x, y, x, y);
    }

    // The record copy, which holds all image state.
    const SurfaceRecord& Record() const { return record_; }
    SurfaceRecord& Record() { return record_; }
    SurfaceRecord* HostRecord() const { return hostRecord_; }

  protected:
    // Makes the image that Create makes, in working memory instead of a DIB section, for an
    // image that neither the host nor a drawing call ever sees (a filter's own patterns): on
    // Win32 a DIB section costs far more to make and free than a small image does to fill.
    int32_t CreateInMemory(const SurfaceSize& size);

  private:
    struct ClippedRect;
    // Where an image of the Surface's own keeps its pixels; what Release frees.
    enum class ImageMemory { kDibSection, kWorkingMemory };

    int32_t MakeImage(const SurfaceSize& size, ImageMemory memory);
    void* NewImageMemory(const SurfaceBitmapHeader& header, std::size_t bytes, ImageMemory memory);

    // Pixel operations need a bitmap and pixel memory; either missing means no image.
    bool HasImage() const { return record_.bitmap != nullptr && record_.bits != nullptr; }
    bool Contains(int32_t x, int32_t y) const {
        return HasImage() && x >= 0 && y >= 0 && x < record_.header.width &&
               y < record_.header.height;
    }
    // Stores only what grows: pixel by pixel, the bounds rarely move.
    void WidenDirty(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        if (left < record_.dirtyLeft) record_.dirtyLeft = left;
        if (top < record_.dirtyTop) record_.dirtyTop = top;
        if (right > record_.dirtyRight) record_.dirtyRight = right;
        if (bottom > record_.dirtyBottom) record_.dirtyBottom = bottom;
    }
    bool Clip(const PixelRect& rect, ClippedRect* clipped) const;
    void BuildTables();
    void ForgetImage();

    SurfaceRecord* hostRecord_;
    SurfaceRecord record_;
    ImageMemory memory_ = ImageMemory::kDibSection;
};

}  // namespace plugin
