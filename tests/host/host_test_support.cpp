#include "host_test_support.h"

#include <fcntl.h>
#include <png.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "kernel_rows.h"

extern char** environ;

namespace pixhost_test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pixhost-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the executable with the arguments and the file actions, which it destroys; the child's
// id, or -1 when it could not start.
pid_t Spawn(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
            posix_spawn_file_actions_t& actions) {
    std::vector<std::string> words{executable.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

int WaitForExitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunResult RunPixhost(const std::vector<std::string>& arguments,
                     const std::filesystem::path& executable) {
    const ScratchFolder capture;
    const std::string outPath = (capture / "out").string(), errPath = (capture / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);

    const pid_t child = Spawn(executable, arguments, actions);
    if (child < 0) throw std::runtime_error("cannot start " + executable.string());
    RunResult result;
    result.exitCode = WaitForExitCode(child);
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    return result;
}

RunResult RunInFolder(const ScratchFolder& folder, const std::string& command,
                      const std::string& mode, const std::vector<std::string>& inputs,
                      const std::vector<std::string>& options) {
    std::vector<std::string> arguments{command, mode};
    for (const std::string& input : inputs) arguments.push_back((folder / input).string());
    arguments.push_back("-o");
    arguments.push_back((folder / "out.png").string());
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunPixhost(arguments);
}

RunResult RunPixhostOnTerminal(const std::vector<std::string>& arguments) {
    int terminal = -1, side = -1;
    if (openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    const ScratchFolder capture;
    const std::string outPath = (capture / "out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, side, 2);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addclose(&actions, side);

    const pid_t child = Spawn(PIXHOST_PATH, arguments, actions);
    close(side);
    if (child < 0) {
        close(terminal);
        throw std::runtime_error("cannot start pixhost");
    }
    RunResult result;
    char buffer[4096];
    // Read while it runs (a full terminal would stop it); the end shows as EIO.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
        result.err.append(buffer, size_t(got));
    }
    close(terminal);
    result.exitCode = WaitForExitCode(child);
    result.out = Slurp(outPath);
    return result;
}

void WritePngFile(const std::filesystem::path& path, int width, int height, uint32_t format,
                  const void* samples, const void* colourMap, int colourCount) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    image.colormap_entries = png_uint_32(colourCount);
    if (!png_image_write_to_file(&image, path.c_str(), 0, samples, 0, colourMap)) {
        throw std::runtime_error(std::string("cannot write test PNG: ") + image.message);
    }
}

void WriteRgbaPng(const std::filesystem::path& path, const Picture& picture) {
    // In memory the pixel words are the bytes B, G, R, A (x86 is little-endian).
    WritePngFile(path, picture.width, picture.height, PNG_FORMAT_BGRA, picture.pixels.data());
}

Picture ReadRgbaPng(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error(path.string() + ": " + image.message);
    }
    image.format = PNG_FORMAT_BGRA;
    Picture picture{int(image.width), int(image.height), {}};
    picture.pixels.resize(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(path.string() + ": " + image.message);
    }
    return picture;
}

Picture RandomPicture(int width, int height, uint32_t seed) {
    using quillon::testing::EdgeBiasedRows;
    EdgeBiasedRows random(seed, EdgeBiasedRows::kBlendSuiteStyle);
    return {width, height, random.Row(width * height)};
}

#define ROW_BLEND_EXPORT_RowBlend(name) RowBlendExport{#name, name, nullptr},
#define ROW_BLEND_EXPORT_RowBlendOneWeight(name) RowBlendExport{#name, nullptr, name},
#define ROW_BLEND_EXPORT_Merge(name)
#define ROW_BLEND_EXPORT_BrushPaint(name)
#define ROW_BLEND_EXPORT_ProcessorFeature(name)
#define ROW_BLEND_EXPORT_MemoryClear(name)
#define ROW_BLEND_EXPORT(signature, name, family, mode) ROW_BLEND_EXPORT_##signature(name)

std::vector<RowBlendExport> RowBlendExports() {
    return {QUILLON_EXPORTS(ROW_BLEND_EXPORT)};
}

const RowBlendExport& RowBlendExportNamed(const std::string& name) {
    static const std::vector<RowBlendExport> exports = RowBlendExports();
    for (const RowBlendExport& entry : exports) {
        if (entry.name == name) return entry;
    }
    throw std::runtime_error("no row-blend export " + name);
}

Picture BlendDirectly(const RowBlendExport& kernel, Picture destination, const Picture& source,
                      int opacity) {
    const std::vector<int32_t> table = quillon::testing::HostOpacityTable(opacity);
    for (int y = 0; y < destination.height; ++y) {
        uint32_t* row = destination.pixels.data() + size_t(y) * destination.width;
        const uint32_t* sourceRow = source.pixels.data() + size_t(y) * source.width;
        if (kernel.withTable) kernel.withTable(row, sourceRow, destination.width, table.data());
        if (kernel.withWeight) kernel.withWeight(row, sourceRow, destination.width, opacity);
    }
    return destination;
}

}  // namespace pixhost_test
