// The compositing commands work on images of one size; a mismatch is refused before any work.
#pragma once

#include <initializer_list>
#include <string>

#include "image.h"

namespace pixhost {

struct NamedImage {
    const std::string& name;  // the file it came from
    const Image& image;
};

// Throws HostError "sizes differ: A is WxH, B is WxH" for the first image whose size differs
// from the first one's.
void CheckSameSizes(std::initializer_list<NamedImage> images);

}  // namespace pixhost
