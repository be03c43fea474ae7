/*
 * Replaces files whole, sets damaged or unwanted ones aside, and clears up after interrupted
 * writes. A write goes through a strict order: create a temporary file beside the target, fill it,
 * flush it, close it, rename it, then flush the folder. The temporary name's pattern is shared by
 * the writer and the clean-up, so the two must change together. Failures come back as error texts,
 * except in the clean-up, which just counts what it could remove.
 */
#include "platform/app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hush {

namespace fs = std::filesystem;

namespace {
// Used for both the file and its folder, so a test's replacement sees two calls in a successful
// write when the folder can be opened.
int (*g_sync)(int) = ::fsync;

std::string Why() { return std::strerror(errno); }
}  // namespace

void SetFileSyncForTesting(int (*sync)(int fd)) { g_sync = sync ? sync : ::fsync; }

Result<void> WriteFileAtomically(const fs::path& file, std::string_view content) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return Error{file.parent_path().string() + ": cannot create folder: " + ec.message()};
    // mkostemp creates the file with O_EXCL: a link or a file already at that name makes it pick another.
    std::string pattern = file.string() + ".tmp.XXXXXX";
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) return Error{pattern + ": " + Why()};
    const std::string tmp(tmpName.data());
    // Callers build the message before this runs, so Why() reads errno before close and unlink can
    // change it.
    auto fail = [&](std::string what) -> Result<void> {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return Error{std::move(what)};
    };
    // The target takes on this owner-only mode through the rename, whatever mode the old file had.
    if (::fchmod(fd, 0600) != 0) return fail(tmp + ": " + Why());
    const char* p = content.data();
    size_t left = content.size();
    // write() may take only part of the data: with 10 bytes left and 4 written, the next round
    // starts 4 further on with 6 left. Empty content skips the loop and yields an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(tmp + ": write failed: " + (n < 0 ? Why() : std::string("no space written")));
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (g_sync(fd) != 0) return fail(tmp + ": flush failed: " + Why());
    int closed = ::close(fd);
    // Cleared even when close failed, so that fail() does not close the number a second time after
    // another thread may have reused it.
    fd = -1;
    if (closed != 0) return fail(tmp + ": flush failed: " + Why());
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(file.string() + ": cannot replace: " + Why());
    // Make the rename itself durable.
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place here, so trouble with the folder does not turn the
    // result into an error.
    if (dfd >= 0) {
        g_sync(dfd);
        ::close(dfd);
    }
    return {};
}

int RemoveStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    constexpr std::size_t kSuffix = 6;  // mkostemp's XXXXXX
    std::error_code ec;
    fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "prefs.json" the prefix has 15 characters, so only names of exactly 21 that begin
        // with it match, such as "prefs.json.tmp.a1B2c3".
        if (name.size() != prefix.size() + kSuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
        // unlink() removes a planted link itself, never what it points to.
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

Result<fs::path> KeepAside(const fs::path& file, bool move) {
    constexpr int kMaxKept = 100;
    for (int n = 1; n <= kMaxKept; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        // link() never replaces an existing name; the old content stays reachable under the new one.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            // Removes just the old name. Without `move` both names share one file: a later
            // replacement by rename leaves the kept copy alone, but writing in place would change
            // both.
            if (move) ::unlink(file.c_str());
            return aside;
        }
        // The name is taken, so try the next number, up to ".bad.100".
        if (errno == EEXIST) continue;
        // A file system without hard links: copy, again refusing to replace anything.
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        if (!fs::copy_file(file, aside, fs::copy_options::none, ec))
            return Error{Str(file.string(), ": cannot be kept aside: ", ec.message())};
        if (move) fs::remove(file, ec);
        return aside;
    }
    return Error{Str(file.string(), ": cannot be kept aside: ", kMaxKept, " earlier copies are in the way")};
}

}  // namespace hush
