#include "image_streams.h"

#include "kernel_rows.h"

namespace bench {
namespace {

constexpr int32_t kLayerOpacity = 200;

// A small fast generator: the image holds a quarter of a billion random words.
struct XorShift {
    uint64_t state;
    uint32_t operator()() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state >> 16);
    }
};

uint32_t HostPixel(XorShift& random) {
    const uint32_t word = random();
    const uint32_t pick = word >> 29;
    const uint32_t alpha = pick < 2 ? 255 : pick == 2 ? 0 : (random() & 0xFF);
    return (word & 0x00FFFFFF) | alpha << 24;
}

}  // namespace

StreamBuffers::StreamBuffers(size_t pixels)
    : a_(pixels),
      b_(pixels),
      c_(pixels),
      mask8_(pixels),
      mask32_(pixels),
      table_(quillon::testing::HostOpacityTable(kLayerOpacity)) {
    XorShift random{0x9E3779B97F4A7C15ull + pixels};
    for (size_t i = 0; i < pixels; ++i) {
        a_[i] = HostPixel(random);
        b_[i] = HostPixel(random);
        c_[i] = HostPixel(random);
        mask8_[i] = uint8_t(1 + random() % 255);
        mask32_[i] = int32_t(random() % 257);
    }
}

Streams StreamBuffers::At(size_t offset) {
    return {a_.data() + offset,     b_.data() + offset,      c_.data() + offset,
            mask8_.data() + offset, mask32_.data() + offset, table_.data()};
}

}  // namespace bench
