#include "core/app/dane.h"

#include <gtest/gtest.h>

#include "core/app/culture.h"
#include "platform/translate.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

TEST(TDane, InitialState) {
  testing::TempDir dir;
  const std::int64_t before = TickCountMs();
  TDane dane(dir.path());
  EXPECT_FALSE(dane.work);
  EXPECT_EQ(dane.session, "");
  EXPECT_FALSE(dane.td_relations);
  EXPECT_EQ(dane.last_Search_Inline_Edit, "");
  EXPECT_EQ(dane.defwaluta, "");
  EXPECT_GE(dane.lasttimer, before);
  EXPECT_LE(dane.lasttimer, TickCountMs());
  EXPECT_TRUE(dane.czykatalogowe);
  EXPECT_TRUE(dane.opony);
  EXPECT_FALSE(dane.czyceny);
  EXPECT_EQ(dane.nazwa_firmy, "Zunar2");
  EXPECT_EQ(dane.akt_kom, "Aktualizacja programu proszę czekać.");
  EXPECT_EQ(dane.akt_plikow_kom, "Pobieranie aktualnej wersji programu, proszę czekać.");
  EXPECT_EQ(dane.err_download, "Błąd pobierania pliku.");
  EXPECT_EQ(dane.kom_restart, "Restart programu.");
  EXPECT_EQ(CurrentLang(), "PL");
}

TEST(TDane, ConfiguredLanguageAppliesBeforeTheTextsAreTranslated) {
  testing::TempDir dir;
  dir.Write("zunar2.cfg", R"({"langID":1033})");
  platform::SetTranslator([](const char*, const char* source) -> std::string {
    return CurrentLang() == "EN" && std::string(source) == "Restart programu."
               ? "Restarting the program."
               : "";
  });
  TDane dane(dir.path());
  platform::SetTranslator(nullptr);
  EXPECT_EQ(CurrentLang(), "EN");
  EXPECT_EQ(dane.kom_restart, "Restarting the program.");
  EXPECT_EQ(dane.err_download, "Błąd pobierania pliku.");
  SetCurrentCulture(0);
}

}  // namespace
}  // namespace zunar::app
