// An image as a host lends it: pixel memory stored bottom-up like a DIB, a row table with row 0
// at the top, tile tables with live buffers from the host's heap, and a nonzero bitmap handle.
// Everything belongs to the HostImage; the plug-in may only write pixels and the record's
// dirty rectangle and modified byte. Shared by the plug-in tests and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "plugin_api.h"

namespace plugin_test {

class HostImage {
  public:
    // A width x height image filled with one pixel; tileBuffers host-heap tile buffers.
    HostImage(int32_t width, int32_t height, uint32_t fill = 0, int32_t tileBuffers = 2);
    ~HostImage();
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    SurfaceRecord* Record() { return &record_; }
    const SurfaceRecord& Lent() const { return lent_; }  // the record as first lent

    uint32_t& At(int32_t x, int32_t y) { return rows_[y][x]; }
    // Every pixel, top row first.
    std::vector<uint32_t> Pixels() const;

    // True when every host-owned address and handle in the record is the one lent.
    bool HostObjectsIntact() const;
    // True when the record equals the one lent except for the modified byte.
    bool UnchangedButModified() const;

  private:
    uint32_t bitmapObject_ = 0;  // the handle is its address
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t*> rows_;
    std::vector<uint8_t> tileFlags_;
    std::vector<void*> tiles_;
    SurfaceRecord record_{};
    SurfaceRecord lent_{};
};

}  // namespace plugin_test
