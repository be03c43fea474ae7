#pragma once
// Where the game keeps its files on a desktop, after the XDG base directories: preferences in the
// config folder, saves in the data folder, rebuilt data (navigation meshes) in the cache folder. One
// folder given on the command line (--data-dir) holds all three, as tests and portable installs want.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace hush {

struct DataFolders {
    std::filesystem::path config;  // prefs.json
    std::filesystem::path data;    // saves/
    std::filesystem::path cache;   // navcache/

    // From $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_CACHE_HOME (each with "/hush"), else their defaults
    // under $HOME (~/.config, ~/.local/share, ~/.cache); relative values are ignored, as the standard says.
    static DataFolders FromEnvironment(const std::function<const char*(const char*)>& getenv);
    static DataFolders Single(const std::filesystem::path& folder);
};

// Moves what earlier versions kept in the data folder (prefs.json, navcache/) to today's places, once:
// a file already at its new place is kept and the old one left alone. Returns one line per move made.
// Errors (a full disk, a read-only folder) leave the old file where it was and are reported, not thrown.
std::vector<std::string> MoveOldFiles(const DataFolders& folders);

// Held while this process runs, so that a second copy of the game started on the same data folder does
// not write saves and preferences over the first one's. Released when the process ends, even by a crash.
class InstanceLock {
public:
    // Takes the lock file "hush.lock" in `folder` (made if missing); the error says another copy runs.
    static Result<InstanceLock> Acquire(const std::filesystem::path& folder);
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace hush
