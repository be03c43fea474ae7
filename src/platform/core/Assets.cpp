/*
 * Finds the assets folder and turns a resource name into the path of an existing JSON file under
 * it. Resolve checks the name with IsSafeName before it touches the disk, and both it and ReadText
 * report failure as an Error value.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

#ifndef HUSH_SOURCE_ASSETS
#define HUSH_SOURCE_ASSETS ""
#endif

namespace hush {

namespace fs = std::filesystem;

fs::path Assets::DefaultRoot() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("HUSH_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets" / "scenes", ec)) return dir / "assets";
            // An installed game: <prefix>/bin/hush with <prefix>/share/hush/assets.
            if (fs::is_directory(dir / "share" / "hush" / "assets" / "scenes", ec)) return dir / "share" / "hush" / "assets";
            // The parent of the root path is the root itself, so without this stop the loop would
            // not end.
            if (dir == dir.root_path()) break;
        }
    }
    return HUSH_SOURCE_ASSETS;
}

bool Assets::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash yield an empty last part: "ui/" splits into "ui" and "" and is
    // refused, while "ui/menu" passes.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

Result<fs::path> Assets::Resolve(std::string_view folder, std::string_view name) const {
    if (!IsSafeName(name)) return Error{"resource name \"" + Abbreviate(name) + "\" is not allowed"};
    fs::path file = root_ / folder / (std::string(name) + ".json");
    std::error_code ec;
    // With an error code, a failed lookup reads as a missing file instead of throwing.
    if (!fs::is_regular_file(file, ec))
        return Error{"no " + std::string(folder) + " resource \"" + Abbreviate(name) + "\" (in " + (root_ / folder).string() + ")"};
    return file;
}

Result<std::string> Assets::ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file.string() + ": cannot be read"};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace hush
