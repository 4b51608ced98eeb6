// pixman on the rows the kernels get: a8r8g8b8 source and destination images of one row with
// random alpha (premultiplied, as pixman reads them), composited with no mask.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace bench {

class PixmanRow {
  public:
    explicit PixmanRow(int32_t count);
    ~PixmanRow();
    PixmanRow(const PixmanRow&) = delete;
    PixmanRow& operator=(const PixmanRow&) = delete;

    void Composite(pixman_op_t op);

  private:
    int32_t count_;
    std::vector<uint32_t> source_, destination_;
    pixman_image_t* sourceImage_;
    pixman_image_t* destinationImage_;
};

// The operator by its name in the figures: OVER, MULTIPLY or HSL_HUE.
pixman_op_t PixmanOperator(const char* name);

}  // namespace bench
