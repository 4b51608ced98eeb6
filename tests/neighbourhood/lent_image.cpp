#include "lent_image.h"

#include "callback_recorder.h"
#include "plugin_api.h"

namespace rozadiv_test {

std::string FilterName(int32_t filter) {
    char name[PLUGIN_NAME_BYTES] = {};
    EnumFilter(name, filter);
    return name;
}

std::unique_ptr<plugin_test::HostImage> Lend(const straightforward::Image& image) {
    auto host = std::make_unique<plugin_test::HostImage>(image.width, image.height);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) host->At(x, y) = image.At(x, y);
    }
    // The record as lent holds these pixels too.
    return host;
}

straightforward::Image Pixels(const plugin_test::HostImage& host) {
    return {host.Lent().header.width, host.Lent().header.height, host.Pixels()};
}

straightforward::Image RandomImage(int32_t width, int32_t height, std::mt19937& generator) {
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    auto channel = [&] {
        switch (kind(generator)) {
            case 0:
                return 0;
            case 1:
                return 255;
            default:
                return byte(generator);
        }
    };
    straightforward::Image image{width, height, {}};
    image.pixels.resize(std::size_t(width) * height);
    for (uint32_t& pixel : image.pixels) {
        pixel = uint32_t(channel()) | uint32_t(channel()) << 8 | uint32_t(channel()) << 16 |
                uint32_t(channel()) << 24;
    }
    return image;
}

straightforward::Image Filled(int32_t width, int32_t height, uint32_t pixel) {
    return {width, height, std::vector<uint32_t>(std::size_t(width) * height, pixel)};
}

void RunFilter(int32_t filter, plugin_test::HostImage& host, const std::vector<int32_t>& values) {
    ProcessFilter(FilterName(filter).c_str(), host.Record(), int32_t(values.size()), values.data(),
                  plugin_test::RecordingCallback);
}

}  // namespace rozadiv_test
