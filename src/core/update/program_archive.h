// Unpacking "update.zip" over the program folder (libzip).
//
// Safe form: the archive comes from the network, so every entry is checked before anything is
// written. An absolute name, a drive letter, a ".." element or a symbolic link refuses the whole
// archive. Entries are extracted under temporary names and renamed into place only when all of
// them were read without error (CRC included), so a broken archive changes nothing and a program
// killed while unpacking leaves each file either old or new.
#pragma once

#include <string>

namespace zunar::update {

enum class UnpackResult {
  Done,          // every entry was extracted
  NotAnArchive,  // missing, or not a readable ZIP archive
  Refused,       // an entry would land outside the folder, or is a link
  Failed,        // an entry could not be read or written; nothing was replaced
};

struct TUnpackOutcome {
  UnpackResult result = UnpackResult::NotAnArchive;
  std::string detail;  // the entry or the error, when not Done
  int files = 0;       // files extracted
};

// The entry name as a relative path below the folder ("\" counts as "/"), or "" when it would leave
// it (absolute, drive letter, "..") or is empty.
std::string SafeEntryPath(const std::string& entryName);

// Extracts every entry of `zipPath` into `folder`, replacing existing files and creating
// subfolders.
TUnpackOutcome UnpackProgramArchive(const std::string& zipPath, const std::string& folder);

}  // namespace zunar::update
