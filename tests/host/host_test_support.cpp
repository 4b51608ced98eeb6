#include "host_test_support.h"

#include <fcntl.h>
#include <png.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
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

// The child's exit code (128 + the signal that ended it), with its peak resident size.
void WaitForExit(pid_t child, RunResult& result) {
    int status = 0;
    struct rusage usage = {};
    wait4(child, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.peakResidentKib = usage.ru_maxrss;
}

void AppendChunk(std::string& file, const char* type, const std::string& data) {
    const uint32_t length = uint32_t(data.size());
    const unsigned char size[4] = {uint8_t(length >> 24), uint8_t(length >> 16),
                                   uint8_t(length >> 8), uint8_t(length)};
    file.append(reinterpret_cast<const char*>(size), 4);
    const std::string body = type + data;
    file += body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    const unsigned char check[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8),
                                    uint8_t(crc)};
    file.append(reinterpret_cast<const char*>(check), 4);
}

std::string BigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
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
    WaitForExit(child, result);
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

std::optional<RunResult> RunPixhostOnTerminal(const std::vector<std::string>& arguments) {
    int terminal = -1, side = -1;
    if (openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0) return std::nullopt;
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
    WaitForExit(child, result);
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

void WriteInterlacedRgbaPng(const std::filesystem::path& path, const Picture& picture) {
    // Everything with a destructor exists before the jump is set.
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(reinterpret_cast<png_bytep>(
            const_cast<uint32_t*>(picture.pixels.data() + size_t(y) * picture.width)));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot write test PNG " + path.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);  // the pixel words' bytes are B, G, R, A
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteShortPng(const std::filesystem::path& path, uint32_t width, uint32_t height,
                   uint32_t rowsOfData) {
    std::string file = "\x89PNG\r\n\x1a\n";
    // 8-bit samples, RGBA, deflate, adaptive filtering, not interlaced.
    AppendChunk(file, "IHDR",
                BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5));
    // Each row is its filter byte (none) and the row's zero samples.
    const std::string rows(size_t(rowsOfData) * (1 + size_t(width) * 4), '\0');
    std::string packed(compressBound(uLong(rows.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()), 9);
    packed.resize(packedSize);
    AppendChunk(file, "IDAT", packed);
    std::ofstream(path, std::ios::binary) << file;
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
