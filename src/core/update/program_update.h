// The program's self-update: the download of "update.zip" in the normal program, and what the
// updater copy does with it (wait for the program's end, unpack over the program folder).
#pragma once

#include <functional>
#include <string>

#include "core/app/update_seam.h"

namespace zunar::update {

// GetUpdate's work: deletes `zipPath`, GETs `url` into it and deletes it again unless its MD5
// equals `rem_md5` (hex digits in either case). True when a verified archive is there afterwards.
// When the archive could not be saved (a full disk), `problem` gets the cause for the user
// (translated). Blocks; the caller runs it on a worker.
bool DownloadProgramArchive(const std::string& url, const std::string& zipPath,
                            const std::string& rem_md5, int timeoutMs, std::string* problem = nullptr);

using TAnnouncedProgram = app::AnnouncedProgram;
using TProgramDownload = app::ProgramDownload;

// DownloadProgramArchive, and then, when the installation holds the wholesaler's public key
// (`publicKeyPath` exists), the signature: an unsigned or badly signed archive is deleted and
// refused. Without the key the MD5 alone decides. Blocks.
TProgramDownload DownloadSignedProgramArchive(const std::string& url, const std::string& zipPath,
                                              const TAnnouncedProgram& announced,
                                              const std::string& publicKeyPath, int timeoutMs);

// The updater's wait for the normal program's end: while `pidPath` exists and a running program
// holds its lock, `wait(roundMs)` is called and then `stillWaiting()`; once no one holds it the file
// is deleted. Returns when it is gone.
void WaitForProgramEnd(const std::string& pidPath, int roundMs,
                       const std::function<void(int)>& wait,
                       const std::function<void()>& stillWaiting);

}  // namespace zunar::update

namespace zunar::update {

// The one record of the last hand-off, program folder + "update.refused": the announced MD5 and
// version for which this installation handed over to the updater, or whose signature it refused.
// A program that restarts with the same announcement but still an older version (the archive was
// refused, broken, or carries another version than announced) does not hand over again but starts
// as it is.
void RememberHandOff(const std::string& programFolder, const std::string& rem_md5, const std::string& remwersja);
bool WasHandedOff(const std::string& programFolder, const std::string& rem_md5, const std::string& remwersja);

}  // namespace zunar::update
