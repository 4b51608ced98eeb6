#include "pixman_rows.h"

#include <cstring>
#include <random>

namespace bench {
namespace {

std::vector<uint32_t> PremultipliedRow(int32_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> row(count);
    for (uint32_t& pixel : row) {
        const uint32_t alpha = random() % 256;
        pixel = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8) pixel |= (random() % (alpha + 1)) << shift;
    }
    return row;
}

pixman_image_t* RowImage(std::vector<uint32_t>& row) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, int(row.size()), 1, row.data(),
                                    int(row.size() * sizeof(uint32_t)));
}

}  // namespace

PixmanRow::PixmanRow(int32_t count)
    : count_(count),
      source_(PremultipliedRow(count, 11)),
      destination_(PremultipliedRow(count, 12)),
      sourceImage_(RowImage(source_)),
      destinationImage_(RowImage(destination_)) {}

PixmanRow::~PixmanRow() {
    pixman_image_unref(sourceImage_);
    pixman_image_unref(destinationImage_);
}

void PixmanRow::Composite(pixman_op_t op) {
    pixman_image_composite32(op, sourceImage_, nullptr, destinationImage_, 0, 0, 0, 0, 0, 0, count_,
                             1);
}

pixman_op_t PixmanOperator(const char* name) {
    if (std::strcmp(name, "OVER") == 0) return PIXMAN_OP_OVER;
    if (std::strcmp(name, "MULTIPLY") == 0) return PIXMAN_OP_MULTIPLY;
    return PIXMAN_OP_HSL_HUE;
}

}  // namespace bench
