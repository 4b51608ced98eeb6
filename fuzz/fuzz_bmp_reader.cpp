// The BMP pattern reader on arbitrary bytes: it must never read or write outside the file or
// the pattern it makes, and a pattern it accepts must be whole (every pixel readable).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "bmp_reader.h"
#include "platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        plugin::Surface target;
        const int32_t result = tamarind::DecodeBmp(std::span<const uint8_t>(data, size), target);
        plugin::SurfaceSize made;
        target.GetSize(&made);
        if (result != 0 && made.width != 0) std::abort();  // refused: nothing made
        uint32_t sum = 0;
        for (int32_t y = 0; y < made.height; ++y) {
            for (int32_t x = 0; x < made.width; ++x) {
                plugin::Pixel32 pixel = 0;
                if (target.GetPixel(x, y, &pixel) == 0) std::abort();
                sum += pixel;
            }
        }
        volatile uint32_t keep = sum;
        (void)keep;
    }
    if (platform::LiveDibCount() != 0) std::abort();  // the pattern went with its Surface
    return 0;
}
