#pragma once
// Files that must never be left half-written: the content goes to a temporary file beside the target,
// is flushed to disk, and replaces the target by rename. A crash at any moment leaves the old or the new file.
#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace hush {

Result<void> WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace hush
