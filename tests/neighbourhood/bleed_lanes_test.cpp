// The bleed in vector lanes, on every path the processor runs, gives exactly what the pixel-
// after-pixel definition gives: every size on images smaller than the disc (where every pixel
// inherits samples across the borders), and a few sizes on larger odd-sized images where
// blocks of lanes lie wholly inside, cross the borders and end the row part-filled.
#include <gtest/gtest.h>

#include "filter_index.h"
#include "lent_image.h"
#include "vector_path.h"

namespace {

using namespace rozadiv_test;
using rozadiv::VectorPath;
using straightforward::Image;

Image BledOn(VectorPath path, const Image& image, int32_t opacity, int32_t size) {
    rozadiv::ForceVectorPathForTesting(path);
    auto host = Lend(image);
    RunFilter(rozadiv::kBleed, *host, {opacity, size});
    rozadiv::ForceVectorPathForTesting(rozadiv::SupportedVectorPaths().back());
    return Pixels(*host);
}

struct Shape {
    int32_t width, height;
};

void ExpectLanesAgree(const Shape shape, const std::vector<int32_t>& sizes,
                      const std::vector<int32_t>& opacities, uint32_t seed) {
    std::mt19937 generator(seed);
    const Image image = RandomImage(shape.width, shape.height, generator);
    for (const int32_t size : sizes) {
        for (const int32_t opacity : opacities) {
            const Image definition = BledOn(VectorPath::kScalar, image, opacity, size);
            for (const VectorPath path : rozadiv::SupportedVectorPaths()) {
                if (path == VectorPath::kScalar) continue;
                ASSERT_EQ(BledOn(path, image, opacity, size).pixels, definition.pixels)
                    << rozadiv::VectorPathName(path) << " size " << size << " opacity " << opacity
                    << " on " << shape.width << " x " << shape.height;
            }
        }
    }
}

TEST(BleedLanes, AgreeForEverySizeOnImagesSmallerThanTheDisc) {
    std::vector<int32_t> sizes;
    for (int32_t size = 0; size <= 100; ++size) sizes.push_back(size);
    for (const Shape shape : {Shape{1, 1}, Shape{3, 2}, Shape{7, 5}, Shape{2, 9}}) {
        ExpectLanesAgree(shape, sizes, {0, 1, 20, 128, 200, 255}, 53);
    }
}

TEST(BleedLanes, AgreeOnLargerOddSizedImages) {
    for (const Shape shape : {Shape{37, 23}, Shape{61, 45}}) {
        ExpectLanesAgree(shape, {4, 8, 21, 50, 100}, {20, 255}, 59);
    }
}

}  // namespace
