// What the pixhost tests share: a scratch folder, running pixhost as a subprocess, PNG files
// in and out (libpng's simplified interface, independent of the host's own PNG code), and the
// row-blend exports of the export list with their addresses in this test program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quillon.h"

namespace pixhost_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // B in bits 0-7 ... A in bits 24-31
    bool operator==(const Picture&) const = default;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names of every entry, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakResidentKib = 0;  // the child's largest resident set (getrusage's ru_maxrss)
};

// Runs the built pixhost (or a copy of it elsewhere) with the arguments and waits for it.
RunResult RunPixhost(const std::vector<std::string>& arguments,
                     const std::filesystem::path& executable = PIXHOST_PATH);

// The same with stderr on a pseudo-terminal, as at a user's terminal; err is what it showed.
// Nothing when the machine cannot open a pseudo-terminal (a container without /dev/pts).
std::optional<RunResult> RunPixhostOnTerminal(const std::vector<std::string>& arguments);

// pixhost COMMAND MODE on the named files of the folder, in that order, then -o with the
// folder's out.png, then the options.
RunResult RunInFolder(const ScratchFolder& folder, const std::string& command,
                      const std::string& mode, const std::vector<std::string>& inputs,
                      const std::vector<std::string>& options = {});

// libpng simplified-interface formats (PNG_FORMAT_*), so tests can write grey, palette or RGB.
void WritePngFile(const std::filesystem::path& path, int width, int height, uint32_t format,
                  const void* samples, const void* colourMap = nullptr, int colourCount = 0);
void WriteRgbaPng(const std::filesystem::path& path, const Picture& picture);
// The same picture as an Adam7-interlaced PNG (which the simplified interface cannot write).
void WriteInterlacedRgbaPng(const std::filesystem::path& path, const Picture& picture);
// An 8-bit RGBA PNG whose header claims width x height but whose data holds only the first
// rows (transparent black), and which ends there without its closing chunk.
void WriteShortPng(const std::filesystem::path& path, uint32_t width, uint32_t height,
                   uint32_t rowsOfData);
Picture ReadRgbaPng(const std::filesystem::path& path);

// Random pixels whose bytes favour the edges (0, 1, 127, 128, 254, 255).
Picture RandomPicture(int width, int height, uint32_t seed);

struct RowBlendExport {
    std::string name;
    QuillonRowBlend withTable = nullptr;
    QuillonRowBlendOneWeight withWeight = nullptr;
};
std::vector<RowBlendExport> RowBlendExports();
const RowBlendExport& RowBlendExportNamed(const std::string& name);

// The export run directly on every row, as pixhost should run it.
Picture BlendDirectly(const RowBlendExport& kernel, Picture destination, const Picture& source,
                      int opacity);

}  // namespace pixhost_test
