// The streams a kernel reads and writes, as one set of buffers: 4096-pixel rows, or a whole
// 8192 x 8192 image walked row by row. The row blends use a (destination) and b (source); a
// merge reads a (lower), b (upper) and the mask bytes and writes c; a brush paints a with b
// through the mask values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct Streams {
    uint32_t* a;
    uint32_t* b;
    uint32_t* c;
    uint8_t* mask8;
    int32_t* mask32;
    const int32_t* table;  // the OpacityTable of a layer at partial opacity
};

// Random pixels as a host passes them (a quarter opaque, an eighth transparent, the rest in
// between), mask bytes 1..255, brush mask values 0..256.
class StreamBuffers {
  public:
    explicit StreamBuffers(size_t pixels);
    Streams At(size_t offset);

  private:
    std::vector<uint32_t> a_, b_, c_;
    std::vector<uint8_t> mask8_;
    std::vector<int32_t> mask32_, table_;
};

}  // namespace bench
