#include "core/connection/caption.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/translate.h"

namespace zunar::connection {
namespace {

// The date of a wall-clock value (seconds since 1970, no time zone): formatted as it is.
std::string WallClockDate(std::time_t moment, const char* format) {
  std::tm date{};
  gmtime_r(&moment, &date);
  char text[32];
  std::snprintf(text, sizeof text, format, date.tm_mday, date.tm_mon + 1, date.tm_year + 1900);
  return text;
}

}  // namespace

std::string WindowCaption(const std::string& nazwa_firmy, const std::string& danekl,
                          const std::string& updateText) {
  return nazwa_firmy + "    " + danekl + " " + updateText;
}

std::string StatusBarText(const std::string& wersja, std::time_t buildTime,
                          const std::string& dbdate) {
  long long seconds = 0;
  auto [ptr, ec] = std::from_chars(dbdate.data(), dbdate.data() + dbdate.size(), seconds);
  if (ec != std::errc() || ptr != dbdate.data() + dbdate.size()) seconds = 0;
  return " Ver:" + wersja + "(" + WallClockDate(buildTime, "%02d%02d%04d") + ") DB:" +
         WallClockDate(static_cast<std::time_t>(seconds), "%02d-%02d-%04d");
}

std::string UpdateProgressText(bool updateRunning, bool downloadFailed, std::int64_t suma,
                               std::int64_t rest) {
  if (!updateRunning) return {};
  if (downloadFailed)
    return platform::translate("TMainForm", "[ Aktualizacja danych :  błąd aktualizacji ]");
  if (suma > 0 && rest < suma) {
    // Rounded to the nearest whole per cent, ties to even.
    const long long percent = std::llrint(100.0 / static_cast<double>(suma) * static_cast<double>(rest));
    return platform::translate("TMainForm", "[ Aktualizacja danych :  ") + std::to_string(percent) +
           " %]";
  }
  return platform::translate("TMainForm", "[ Aktualizacja danych :  gotowe do podmiany ]");
}

}  // namespace zunar::connection
