// The log file "run.log" in the program folder (for a system-wide installation the user's data
// folder): one line per message, "hh:mm:ss|message" and CR LF, in the system ANSI code page. The
// file is opened and closed for every message, so it is complete up to the last message even when
// the process is killed.
#pragma once

#include <mutex>
#include <string>

namespace zunar::app {

// Serialises every append to the log file; lines stay whole and in call order.
std::mutex& WriteCriticalSection();

// The log file's path; by default the installation's data folder + "run.log" (installation_layout.h).
void SetLogPath(const std::string& path);
std::string LogPath();

// Appends one line (the UTF-8 message converted to Windows-1250; characters it lacks become "?").
// A message holding line breaks continues on the next lines without a time prefix. False when the
// file could not be opened or written; the line is then lost.
bool toLog(const std::string& mesg);

}  // namespace zunar::app
