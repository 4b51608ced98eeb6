// An image lent to a plug-in as a host lends its layer: a SurfaceRecord that the host owns with
// everything it points to. The pixels are a 32-bit DIB-like block stored bottom-up (stride
// width × 4), the row table has row 0 at the top, the tile grid of 16 × 16 tiles has its flag
// bytes and an empty tile array (no buffers from the host's heap), and the dirty rectangle
// starts empty, {width, height, -1, -1}.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "plugin_api.h"

namespace pixhost {

class LentSurface {
  public:
    explicit LentSurface(const Image& image);
    LentSurface(const LentSurface&) = delete;
    LentSurface& operator=(const LentSurface&) = delete;

    SurfaceRecord& Record() { return record_; }

    // The pixels as they are now, read through the host's own row table (not the record's,
    // which the plug-in hands back).
    Image Pixels() const;

  private:
    int width_;
    int height_;
    std::vector<uint32_t> bits_;
    std::vector<uint32_t*> rows_;
    std::vector<uint8_t> tileFlags_;
    std::vector<void*> tiles_;
    SurfaceRecord record_{};
};

}  // namespace pixhost
