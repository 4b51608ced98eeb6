// The few things the filters need from the operating system, in the system's own terms: a
// 32-bit bottom-up DIB for images a plug-in makes itself, the folder of the host's executable
// (where the tone filter finds its files), and whole-file reads. win32.cpp uses GDI and
// KERNEL32; posix.cpp is our own small equivalent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin_api.h"

namespace platform {

struct Dib {
    void* handle = nullptr;  // nonzero while the DIB lives
    void* bits = nullptr;    // height rows of header.width * 4 bytes, the bottom row first
};

// Makes a DIB section for the header (width, height >= 1, 32 bits). Nothing when it cannot be
// made; the device context it borrows is given back either way.
std::optional<Dib> CreateDib(const SurfaceBitmapHeader& header);

// Deletes a DIB of CreateDib (its handle).
void DeleteDib(void* handle);

// DIBs made and not yet deleted, through this module.
int32_t LiveDibCount();

// Test seam: while set, CreateDib fails as when the system has no memory left.
void FailDibCreationForTesting(bool fail);

extern const char kPathSeparator;

// folder + separator + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder that holds the host's executable, without a trailing separator.
std::string HostExecutableFolder();

// Test seam: the folder HostExecutableFolder answers (empty restores the real one).
void SetHostExecutableFolderForTesting(std::string folder);

// The whole file, or nothing when it is missing, unreadable or longer than maxBytes.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace platform
