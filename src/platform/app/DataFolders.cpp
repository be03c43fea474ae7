/*
 * Decides where settings, data and cache live, moves files into those places, and lets one process
 * at a time claim a folder. Each place comes from its own environment variable, then from the home
 * folder, then from the working directory. The claim is a kernel lock tied to an open descriptor,
 * so it lasts as long as the InstanceLock that owns it and ends with the process even after a
 * crash.
 */
#include "platform/app/DataFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace hush {

namespace fs = std::filesystem;

namespace {
fs::path Base(const std::function<const char*(const char*)>& getenv, const char* variable, const char* fallback) {
    const char* v = getenv(variable);
    // A relative value is ignored, as the XDG rules ask: "/srv/d" gives "/srv/d/hush", but "d"
    // falls through to the home folder.
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v) / "hush";
    const char* home = getenv("HOME");
    if (home && *home) return fs::path(home) / fallback / "hush";
    // The same answer for every variable, so all three folders coincide here.
    return fs::current_path() / "hush-data";
}

// A rename, or a copy and a removal when the two places lie on different file systems.
bool Move(const fs::path& from, const fs::path& to, std::vector<std::string>& report) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec) {
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive, ec);
        // The source goes only after the whole copy succeeded; a failed copy leaves it untouched.
        if (!ec) fs::remove_all(from, ec);
    }
    if (ec) {
        Log::Warning(Str("could not move ", from.string(), " to ", to.string(), ": ", ec.message()));
        return false;
    }
    report.push_back(Str("moved ", from.string(), " to ", to.string()));
    return true;
}
}  // namespace

DataFolders DataFolders::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    return {Base(getenv, "XDG_CONFIG_HOME", ".config"), Base(getenv, "XDG_DATA_HOME", ".local/share"),
            Base(getenv, "XDG_CACHE_HOME", ".cache")};
}

DataFolders DataFolders::Single(const fs::path& folder) { return {folder, folder, folder}; }

std::vector<std::string> MoveOldFiles(const DataFolders& folders) {
    std::vector<std::string> report;
    std::error_code ec;
    const std::pair<fs::path, fs::path> moves[] = {
        {folders.data / "prefs.json", folders.config / "prefs.json"},
        {folders.data / "navcache", folders.cache / "navcache"},
    };
    for (const auto& [from, to] : moves) {
        // Equal paths occur with a single folder. An existing target wins and the old file stays,
        // so running this again after a successful move does nothing.
        if (from == to || !fs::exists(from, ec) || fs::exists(to, ec)) continue;
        Move(from, to, report);
    }
    return report;
}

Result<InstanceLock> InstanceLock::Acquire(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path path = folder / "hush.lock";
    // O_CLOEXEC keeps started programs such as xdg-open from inheriting the descriptor, which
    // would hold the lock after the game ends. O_NOFOLLOW refuses a symbolic link at this name.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Error{Str("cannot open ", path.string(), ": ", std::strerror(errno))};
    // LOCK_NB fails at once instead of waiting for the other holder. The lock counts, not the
    // file: a leftover "hush.lock" blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Error{Str("another copy of Hush is running with the data folder ", folder.string())};
        return Error{Str("cannot lock ", path.string(), ": ", std::strerror(err))};
    }
    return InstanceLock(fd);
}

// The source is left with -1, meaning "holds nothing", so exactly one object closes the
// descriptor.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        // Gives up the lock held so far before taking over the other; the self-check keeps an
        // object from releasing its own.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

}  // namespace hush
