// The whole weeks (Monday to Sunday) that cover a month: the invoice list's date range.
#pragma once

#include <chrono>

namespace zunar::app {

// The Monday of the week holding the first day of the month (month 1..12).
std::chrono::year_month_day FirstDayOfMonth(int month, int year);

// The Sunday of the week holding the last day of the month (month 1..12).
std::chrono::year_month_day LastDayOfMonth(int month, int year);

}  // namespace zunar::app
