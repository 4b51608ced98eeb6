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

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(std::FILE*)>& write) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Hidden, and unique to this run; built step by step (GCC 12 misreads "." + name + ...).
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const TerminalSignalsHeld held;
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) throw WriteFailure(path, errno);
    GiveUsualPermissions(descriptor);
    std::FILE* stream = fdopen(descriptor, "wb");
    if (stream == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        throw WriteFailure(path, error);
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
        throw WriteFailure(path, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw WriteFailure(path, error);
    }
}

}  // namespace pixhost
