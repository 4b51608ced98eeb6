// The platform layer elsewhere: a DIB is an aligned block of our own behind a small handle,
// the executable folder comes from /proc/self/exe, and files are read with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform.h"
#include "platform_native.h"

namespace platform {

const char kPathSeparator = '/';

namespace native {
namespace {
// What the handle points at; the handle is never the pixel address, as with GDI.
struct DibBlock {
    void* bits;
};
constexpr std::size_t kDibAlignment = 16;
}  // namespace

std::optional<Dib> CreateDib(const SurfaceBitmapHeader& header) {
    // The record keeps byte offsets in 32-bit fields: larger images cannot be described.
    const int64_t bytes = int64_t{header.width} * 4 * header.height;
    if (bytes > INT32_MAX) return std::nullopt;
    const std::size_t rounded =
        (static_cast<std::size_t>(bytes) + kDibAlignment - 1) & ~(kDibAlignment - 1);
    void* bits = std::aligned_alloc(kDibAlignment, rounded);
    if (bits == nullptr) return std::nullopt;
    DibBlock* block = new (std::nothrow) DibBlock{bits};
    if (block == nullptr) {
        std::free(bits);
        return std::nullopt;
    }
    return Dib{block, bits};
}

void DeleteDib(void* handle) {
    std::unique_ptr<DibBlock> block(static_cast<DibBlock*>(handle));
    std::free(block->bits);
}

std::string ExecutableFolder() {
    char path[PATH_MAX];
    if (realpath("/proc/self/exe", path) == nullptr) return std::string();
    std::string folder(path);
    const std::size_t separator = folder.rfind('/');
    return separator == std::string::npos ? std::string() : folder.substr(0, separator);
}

}  // namespace native

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO put where a file was expected is refused by the check below
    // instead of stopping the caller at open; reads of a regular file are not affected.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> contents;
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
        static_cast<unsigned long long>(status.st_size) <= maxBytes) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = read(file, bytes.data() + done, bytes.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done == bytes.size()) contents = std::move(bytes);
    }
    close(file);
    return contents;
}

}  // namespace platform
