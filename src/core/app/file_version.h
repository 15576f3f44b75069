// The program's version and build time, compiled in from the build.
#pragma once

#include <chrono>
#include <string>

namespace zunar::app {

// The file version formatted with `Fmt` (each "%d" takes major, minor, release, build in turn; "%%"
// is a percent sign). An empty `FileName` (or the running executable) gives the compiled-in version;
// another file gives the version our programs embed in themselves, or "" when it has none.
std::string Sto_GetFmtFileVersion(const std::string& FileName = "",
                                  const std::string& Fmt = "%d.%d.%d.%d");

// The build time of the running program, as the wall-clock time of the build taken as UTC seconds
// (shown without time-zone conversion).
std::chrono::sys_seconds LinkerTimestamp();

// The same as a date-time on the scale whose day 0 is 1899-12-30 (seconds / 86400 + 25569).
double LinkerTimestampDays();

}  // namespace zunar::app
