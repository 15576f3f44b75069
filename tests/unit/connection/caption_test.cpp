#include "core/connection/caption.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace zunar::connection {
namespace {

TEST(Caption, WindowCaption) {
  EXPECT_EQ(WindowCaption("Zunar2", "   Firma Adres   magazyny: 01", ""),
            "Zunar2       Firma Adres   magazyny: 01 ");
}

TEST(Caption, StatusBarDatesAreTakenWithoutTimeZone) {
  // Build on 2024-03-05 12:00, data of 2023-12-31 23:59:59 (wall-clock values); a zone two hours
  // east of UTC must not move the data to the next year, nor one ten hours west the build a day back.
  for (const char* zone : {"UTC", "UTC-2", "UTC+10"}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    EXPECT_EQ(StatusBarText("1.0.0.1", 1709640000, "1704067199"), " Ver:1.0.0.1(05032024) DB:31-12-2023")
        << zone;
    EXPECT_EQ(StatusBarText("1.0.0.1", 1709596800, "1704067199"), " Ver:1.0.0.1(05032024) DB:31-12-2023")
        << zone;  // the build at midnight
    EXPECT_EQ(StatusBarText("1", 0, "junk"), " Ver:1(01011970) DB:01-01-1970") << zone;
  }
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

TEST(Caption, UpdateProgress) {
  EXPECT_EQ(UpdateProgressText(false, true, 200, 50), "");
  EXPECT_EQ(UpdateProgressText(true, true, 200, 50), "[ Aktualizacja danych :  błąd aktualizacji ]");
  EXPECT_EQ(UpdateProgressText(true, false, 200, 50), "[ Aktualizacja danych :  25 %]");
  EXPECT_EQ(UpdateProgressText(true, false, 8, 1), "[ Aktualizacja danych :  12 %]");  // 12.5: to even
  EXPECT_EQ(UpdateProgressText(true, false, 8, 3), "[ Aktualizacja danych :  38 %]");  // 37.5: to even
  EXPECT_EQ(UpdateProgressText(true, false, 200, 200),
            "[ Aktualizacja danych :  gotowe do podmiany ]");
  EXPECT_EQ(UpdateProgressText(true, false, 0, 0), "[ Aktualizacja danych :  gotowe do podmiany ]");
}

}  // namespace
}  // namespace zunar::connection
