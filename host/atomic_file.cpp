#include "atomic_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host_error.h"

namespace pixhost {

namespace {

HostError WriteFailure(const std::filesystem::path& path, int error) {
    return HostError("cannot write " + path.string() + ": " + std::strerror(error));
}

// mkstemp creates the file readable by its owner only; the finished file gets the permissions
// any new file would.
void GiveUsualPermissions(int descriptor) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
}

// The signals that end pixhost from the terminal wait while the temporary file exists: one that
// came in that time would leave it behind. They take effect once it is renamed or removed.
class TerminalSignalsHeld {
  public:
    TerminalSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~TerminalSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminalSignalsHeld(const TerminalSignalsHeld&) = delete;
    TerminalSignalsHeld& operator=(const TerminalSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

// The file that the new one replaces: through any symbolic links, so that a link keeps pointing
// at the result rather than being replaced by it. Only a regular file (or none) is replaced:
// renaming onto a pipe or a device would remove it, not write to it.
std::filesystem::path ReplacedFile(const std::filesystem::path& given) {
    constexpr int kMostLinks = 40;
    std::filesystem::path path = given;
    std::error_code error;
    for (int links = 0; std::filesystem::is_symlink(path, error); ++links) {
        if (links == kMostLinks) throw WriteFailure(given, ELOOP);
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) throw WriteFailure(given, error.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) throw WriteFailure(given, EISDIR);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw HostError("cannot write " + given.string() + ": not a regular file");
    }
    return path;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& given,
                         const std::function<void(std::FILE*)>& write) {
    const std::filesystem::path path = ReplacedFile(given);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Hidden, and unique to this run; built step by step (GCC 12 misreads "." + name + ...).
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const TerminalSignalsHeld held;
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) throw WriteFailure(given, errno);
    GiveUsualPermissions(descriptor);
    std::FILE* stream = fdopen(descriptor, "wb");
    if (stream == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        throw WriteFailure(given, error);
    }
    try {
        write(stream);
    } catch (...) {
        std::fclose(stream);
        unlink(temporary.c_str());
        throw;
    }
    const bool flushed = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    const int flushError = errno;
    if (std::fclose(stream) != 0 || !flushed) {
        const int error = flushed ? errno : flushError;
        unlink(temporary.c_str());
        throw WriteFailure(given, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw WriteFailure(given, error);
    }
}

}  // namespace pixhost
