// libpng reports errors through a callback that must not return. We longjmp back into the small
// function that set the jump (which holds no object with a destructor), keeping the message.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace pixhost {

struct PngFailure {
    std::jmp_buf jump;
    char message[256] = "";
};

[[noreturn]] inline void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    std::longjmp(failure->jump, 1);
}

// Warnings (an unknown ancillary chunk, say) do not stop a read; the host stays quiet.
inline void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace pixhost
