// The build time, taken from the compiler's __DATE__ and __TIME__ when this file is compiled.
#include <cstdio>
#include <cstring>

#include "core/app/file_version.h"

namespace zunar::app {

std::chrono::sys_seconds LinkerTimestamp() {
  using namespace std::chrono;
  static constexpr const char kDate[] = __DATE__;  // "Mmm dd yyyy"
  static constexpr const char kTime[] = __TIME__;  // "hh:mm:ss"
  static constexpr const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  char monthName[4] = {};
  int d = 1, y = 1970, hh = 0, mm = 0, ss = 0;
  std::sscanf(kDate, "%3s %d %d", monthName, &d, &y);
  std::sscanf(kTime, "%d:%d:%d", &hh, &mm, &ss);
  const char* found = std::strstr(kMonths, monthName);
  const unsigned m = found ? static_cast<unsigned>((found - kMonths) / 3 + 1) : 1;
  const sys_days date{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{static_cast<unsigned>(d)}};
  return date + hours{hh} + minutes{mm} + seconds{ss};
}

double LinkerTimestampDays() {
  return static_cast<double>(LinkerTimestamp().time_since_epoch().count()) / 86400.0 + 25569.0;
}

}  // namespace zunar::app
