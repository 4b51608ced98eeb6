// The platform layer on Windows: GDI DIB sections, the module file name of the executable and
// KERNEL32 file reads.
#include <windows.h>

#include <cstring>

#include "platform.h"
#include "platform_native.h"

namespace platform {

const char kPathSeparator = '\\';

namespace native {

std::optional<Dib> CreateDib(const SurfaceBitmapHeader& header) {
    static_assert(sizeof(BITMAPINFOHEADER) == sizeof(SurfaceBitmapHeader));
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, &header, sizeof header);
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        return std::nullopt;
    }
    return Dib{bitmap, bits};
}

void DeleteDib(void* handle) {
    DeleteObject(static_cast<HBITMAP>(handle));
}

std::string ExecutableFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    const std::size_t separator = folder.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : folder.substr(0, separator);
}

}  // namespace native

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::vector<uint8_t>> contents;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= maxBytes) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
        std::size_t done = 0;
        DWORD got = 0;
        while (done < bytes.size() &&
               ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                        nullptr) &&
               got > 0) {
            done += got;
        }
        if (done == bytes.size()) contents = std::move(bytes);
    }
    CloseHandle(file);
    return contents;
}

}  // namespace platform
