#include "core/app/local_clock.h"

namespace zunar::app {

std::int64_t LocalClockSeconds(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return static_cast<std::int64_t>(moment) + local.tm_gmtoff;
}

std::int64_t LocalClockSecondsNow() { return LocalClockSeconds(std::time(nullptr)); }

}  // namespace zunar::app
