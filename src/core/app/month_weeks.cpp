#include "core/app/month_weeks.h"

namespace zunar::app {

using namespace std::chrono;

namespace {
// The month as a year_month; months outside 1..12 roll over into the neighbouring years.
year_month MonthOf(int month, int y) {
  return year_month{std::chrono::year{y}, January} + months{month - 1};
}
}  // namespace

year_month_day FirstDayOfMonth(int month, int y) {
  const sys_days first{MonthOf(month, y) / day{1}};
  const unsigned isoWeekday = weekday{first}.iso_encoding();  // Monday 1 .. Sunday 7
  return year_month_day{first - days{isoWeekday - 1}};
}

year_month_day LastDayOfMonth(int month, int y) {
  const sys_days lastDay{MonthOf(month, y) / std::chrono::last};
  const unsigned isoWeekday = weekday{lastDay}.iso_encoding();
  return year_month_day{lastDay + days{7 - isoWeekday}};
}

}  // namespace zunar::app
