#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host_error.h"
#include "png_failure.h"
#include "png_file.h"

namespace pixhost {

namespace {

// Larger sides are refused from the header, before any pixel memory is taken; a row's pixel
// count then fits the kernels' 32-bit count with room to spare. libpng is told to accept any
// side, so that the refusal is ours and says why (its own says only "Invalid IHDR data").
constexpr png_uint_32 kLargestSide = 1 << 16;

struct PngReader {
    PngFailure failure;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;

    PngReader() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
        if (png == nullptr) throw std::bad_alloc();
        info = png_create_info_struct(png);
        if (info == nullptr) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

// Every format becomes 8-bit B, G, R, A samples, which on a little-endian machine are the
// bytes of our pixel words, so libpng writes the rows straight into the image. The number of
// passes to read (7 for an interlaced file, 1 otherwise).
int RequestBgra(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparentColour) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// False with reader.failure.message set when the header is bad.
bool ReadHeader(PngReader& reader, std::FILE* file) {
    if (setjmp(reader.failure.jump)) return false;
    png_init_io(reader.png, file);
    png_set_sig_bytes(reader.png, 8);
    png_read_info(reader.png, reader.info);
    return true;
}

// Sets up the conversion to B, G, R, A rows; false with reader.failure.message set when libpng
// cannot make it.
bool PrepareRows(PngReader& reader) {
    if (setjmp(reader.failure.jump)) return false;
    reader.passes = RequestBgra(reader.png, reader.info);
    if (png_get_rowbytes(reader.png, reader.info) !=
        4 * png_get_image_width(reader.png, reader.info)) {
        std::snprintf(reader.failure.message, sizeof reader.failure.message,
                      "unsupported sample layout");
        return false;
    }
    return true;
}

// The image's rows exist only up to the one libpng is about to fill (an interlaced file's
// first pass reaches every eighth row, so it touches at most 64 pixels per pixel of data).
void GrowToRow(Image& image, int y) {
    const size_t needed = size_t(y + 1) * size_t(image.width);
    if (image.pixels.size() < needed) image.pixels.resize(needed);
}

// False with reader.failure.message set when the data is bad or ends early. The image's pixels
// were reserved, not touched; they are filled row by row as the data arrives.
bool ReadRows(PngReader& reader, Image& image) {
    if (setjmp(reader.failure.jump)) return false;
    for (int pass = 0; pass < reader.passes; ++pass) {
        for (int y = 0; y < image.height; ++y) {
            GrowToRow(image, y);
            png_read_row(reader.png, reinterpret_cast<png_bytep>(image.Row(y)), nullptr);
        }
    }
    png_read_end(reader.png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

HostError Unreadable(const std::filesystem::path& path, const std::string& why) {
    return HostError(path.string() + ": " + why);
}

void CheckSignature(std::FILE* file, const std::filesystem::path& path) {
    png_byte signature[8];
    const size_t got = std::fread(signature, 1, sizeof signature, file);
    if (got != sizeof signature && std::ferror(file)) throw Unreadable(path, std::strerror(errno));
    if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        throw Unreadable(path, "not a PNG file");
    }
}

// The most pixels a file of this many bytes can describe: deflate expands at most 1032 times
// (a 258-byte match in two bits), and the smallest samples are 1 bit, 8 pixels a byte.
uint64_t MostPixelsIn(uint64_t fileBytes) {
    constexpr uint64_t kDeflateMostExpansion = 1032;
    constexpr uint64_t kMostPixelsPerByte = 8;
    return fileBytes * kDeflateMostExpansion * kMostPixelsPerByte;
}

// The file's size, or 0 when it has none (a pipe).
uint64_t FileBytes(std::FILE* file) {
    struct stat status = {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return uint64_t(status.st_size);
}

HostError OverTheLimit(const std::filesystem::path& path, png_uint_32 width, png_uint_32 height,
                       uint64_t maxPixels) {
    return Unreadable(path, std::to_string(width) + " x " + std::to_string(height) +
                                " pixels is over the limit of " + std::to_string(maxPixels) +
                                " pixels (--max-pixels N changes it)");
}

HostError SideTooLong(const std::filesystem::path& path, png_uint_32 width, png_uint_32 height) {
    return Unreadable(path, std::to_string(width) + " x " + std::to_string(height) +
                                " pixels has a side over " + std::to_string(kLargestSide) +
                                ", the longest pixhost reads");
}

}  // namespace

Image ReadPng(const std::filesystem::path& path, uint64_t maxPixels) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw Unreadable(path, std::strerror(errno));
    CheckSignature(file.get(), path);

    PngReader reader;
    if (!ReadHeader(reader, file.get())) {
        throw Unreadable(path, std::string("unreadable PNG (") + reader.failure.message + ")");
    }
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (width > kLargestSide || height > kLargestSide) throw SideTooLong(path, width, height);
    if (uint64_t(width) * height > maxPixels) throw OverTheLimit(path, width, height, maxPixels);
    if (!PrepareRows(reader)) {
        throw Unreadable(path, std::string("unreadable PNG (") + reader.failure.message + ")");
    }

    Image image;
    image.width = int(width);
    image.height = int(height);
    // Address space for as much as the file can hold, no more than the header claims; its pages
    // are first touched when a row arrives. (Where the size is unknown the rows grow as usual.)
    image.pixels.reserve(
        size_t(std::min(uint64_t(width) * height, MostPixelsIn(FileBytes(file.get())))));
    if (!ReadRows(reader, image)) {
        // libpng calls running out of file a "Read Error"; the user is better told what it is.
        const std::string why =
            std::feof(file.get()) ? "the file ends before its last row" : reader.failure.message;
        throw Unreadable(path, "unreadable PNG (" + why + ")");
    }
    return image;
}

}  // namespace pixhost
