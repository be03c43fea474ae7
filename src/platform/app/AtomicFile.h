#pragma once
// Files that must never be left half-written: the content goes to a new temporary file beside the target,
// is flushed to disk, and replaces the target by rename. A crash at any moment leaves the old or the new file.
// The temporary file is always freshly created under a unique name (never a link, never an existing file),
// so nothing planted beside the target can redirect the write.
#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace hush {

Result<void> WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// Keeps the current content of `file` under the first free name of "<file>.bad", "<file>.bad.2", ...
// without ever replacing an earlier one. `move` takes the file away; otherwise it stays where it is.
// Returns the name it was kept under.
Result<std::filesystem::path> KeepAside(const std::filesystem::path& file, bool move);

// Removes the temporary files a write of `file` left behind when the process died before its rename
// ("<file>.tmp.XXXXXX"). Only for the one process that owns the folder (the game holds its data folder's
// lock), when it opens the file: a live write's temporary file would go too. Returns how many it removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

// Replaces fsync for the tests that make flushing fail; nullptr restores it.
void SetFileSyncForTesting(int (*sync)(int fd));

}  // namespace hush
