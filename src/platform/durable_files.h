// What survives a power cut: data written to a file reach the disk only when the file is synced,
// and a name created, renamed or removed in a folder only when the folder is.
#pragma once

#include <filesystem>
#include <string>

namespace zunar::platform {

// fsync of the file's data. False when it cannot be opened or synced.
bool SyncFile(const std::filesystem::path& file);

// fsync of the folder: the names made, renamed or removed in it stay so after a power cut.
bool SyncFolder(const std::filesystem::path& folder);

// Writes `text` to `file` whole or not at all: a file beside it, synced, renamed over it, and the
// folder synced.
bool WriteFileDurably(const std::filesystem::path& file, const std::string& text);

}  // namespace zunar::platform
