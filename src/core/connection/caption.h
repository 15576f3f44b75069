// The texts `UpdateCaption` puts into the main window's caption and status bar.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace zunar::connection {

// nazwa_firmy + four blanks + danekl + " " + updateText.
std::string WindowCaption(const std::string& nazwa_firmy, const std::string& danekl,
                          const std::string& updateText);

// " Ver:" + wersja + "(" + buildTime as "ddmmyyyy" + ") DB:" + dbdate (seconds since 1970 as
// decimal text) as "dd-mm-yyyy". Both are wall-clock values (see local_clock.h) and are formatted
// without a time-zone conversion. A dbdate that is not a number counts as 0.
std::string StatusBarText(const std::string& wersja, std::time_t buildTime,
                          const std::string& dbdate);

// The update text while a catalogue update runs (translated); "" when none runs.
std::string UpdateProgressText(bool updateRunning, bool downloadFailed, std::int64_t suma,
                               std::int64_t rest);

}  // namespace zunar::connection
