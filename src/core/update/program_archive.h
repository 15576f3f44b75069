// Unpacking "update.zip" over the program folder (libzip).
//
// Safe form: the archive comes from the network, so every entry is checked before anything is
// written. An absolute name, a drive letter, a ".." element, a symbolic link, an entry for the
// installation's own files (ProtectedEntry), or more entries or bytes than TUnpackLimits allows
// refuses the whole archive. Files get mode 0755 when the archive marks them executable and 0644
// otherwise, never more. Entries are extracted under temporary names and renamed into place only
// when all of them were read without error (CRC included), so a broken archive changes nothing and
// a program killed while unpacking leaves each file either old or new.
#pragma once

#include <cstdint>
#include <string>

namespace zunar::update {

enum class UnpackResult {
  Done,          // every entry was extracted
  NotAnArchive,  // missing, or not a readable ZIP archive
  Refused,       // an entry would land outside the folder, is a link, names a protected file,
                 // or the archive is larger than its limits
  Failed,        // an entry could not be read or written; nothing was replaced
};

struct TUnpackOutcome {
  UnpackResult result = UnpackResult::NotAnArchive;
  std::string detail;  // the entry or the error, when not Done
  int files = 0;       // files extracted
};

// How much an archive may hold. A program with its libraries and data stays far below; a
// decompression bomb does not.
struct TUnpackLimits {
  std::int64_t maxEntries = 20000;
  std::int64_t maxFileBytes = std::int64_t{512} << 20;
  std::int64_t maxTotalBytes = std::int64_t{2} << 30;
};

// True for a cleaned entry path (SafeEntryPath) that names a file the installation owns and an
// update never replaces: "zunar2.cfg", "zunar-ca.pem", the update key, and anything in "db/". Letter
// case does not count (a Windows folder would not tell them apart).
bool ProtectedEntry(const std::string& path);

// The entry name as a relative path below the folder ("\" counts as "/"), or "" when it would leave
// it (absolute, drive letter, "..") or is empty.
std::string SafeEntryPath(const std::string& entryName);

// Extracts every entry of `zipPath` into `folder`, replacing existing files and creating
// subfolders.
TUnpackOutcome UnpackProgramArchive(const std::string& zipPath, const std::string& folder,
                                    const TUnpackLimits& limits = {});

}  // namespace zunar::update
