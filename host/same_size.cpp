#include "same_size.h"

#include "host_error.h"

namespace pixhost {

namespace {

std::string SizeText(const Image& image) {
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

}  // namespace

void CheckSameSizes(std::initializer_list<NamedImage> images) {
    const NamedImage& first = *images.begin();
    for (const NamedImage& other : images) {
        if (other.image.width == first.image.width && other.image.height == first.image.height) {
            continue;
        }
        throw HostError("sizes differ: " + first.name + " is " + SizeText(first.image) + ", " +
                        other.name + " is " + SizeText(other.image));
    }
}

}  // namespace pixhost
