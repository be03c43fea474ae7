#pragma once
// Resource lookup inside the assets folder. Names come from scene data and the command line, so a name
// that would leave the folder (absolute, "..", backslashes) is refused.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace hush {

class Assets {
public:
    explicit Assets(std::filesystem::path root = {}) : root_(std::move(root)) {}

    // The default folder: $HUSH_ASSETS, else "assets" beside or above the executable, else the source tree's.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& root() const { return root_; }
    // "scenes", "game" -> <root>/scenes/game.json; an error when the name is unsafe or the file is missing.
    Result<std::filesystem::path> Resolve(std::string_view folder, std::string_view name) const;
    bool Exists(std::string_view folder, std::string_view name) const { return Resolve(folder, name).ok(); }
    static bool IsSafeName(std::string_view name);
    static Result<std::string> ReadText(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
};

}  // namespace hush
