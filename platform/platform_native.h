// What each system supplies to the platform layer (win32.cpp or posix.cpp).
#pragma once

#include <optional>
#include <string>

#include "platform.h"

namespace platform::native {

std::optional<Dib> CreateDib(const SurfaceBitmapHeader& header);
void DeleteDib(void* handle);
std::string ExecutableFolder();

}  // namespace platform::native
