#include "source_image.h"

#include <random>

namespace rozadiv_bench {

const straightforward::Image& Source() {
    static const straightforward::Image image = [] {
        straightforward::Image made{kSide, kSide, std::vector<uint32_t>(kPixels)};
        std::mt19937 generator(2024);
        for (uint32_t& pixel : made.pixels) pixel = uint32_t(generator());
        return made;
    }();
    return image;
}

}  // namespace rozadiv_bench
