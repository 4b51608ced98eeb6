#include <png.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "host_error.h"
#include "png_failure.h"
#include "png_file.h"

namespace pixhost {

namespace {

// False with failure.message set when libpng gives up.
bool EncodeRows(std::FILE* file, const Image& image, png_bytepp rows, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    if (setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);  // the rows are our pixel words, whose bytes are B, G, R, A
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image) {
    // libpng reads the rows through these pointers and transforms its own copy of each.
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[y] = reinterpret_cast<png_bytep>(const_cast<Pixel*>(image.Row(y)));
    }
    WriteFileAtomically(path, [&](std::FILE* file) {
        PngFailure failure;
        if (!EncodeRows(file, image, rows.data(), failure)) {
            throw HostError("cannot write " + path.string() + ": " + failure.message);
        }
    });
}

}  // namespace pixhost
