#include "core/app/dane.h"

#include <chrono>

#include "core/app/config.h"
#include "core/app/startup.h"
#include "platform/translate.h"

namespace zunar::app {

std::unique_ptr<TDane> Dane;

std::int64_t TickCountMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TDane::TDane(const std::string& programFolder) : catalogue::CatalogueDatasets(programFolder) {
  {
    TConfig local(programFolder + "zunar2.cfg");  // only "langID" is read
    ApplyConfiguredLanguage(local);
  }
  lasttimer = TickCountMs();
  akt_kom = platform::translate("TDane", "Aktualizacja programu proszę czekać.");
  akt_plikow_kom =
      platform::translate("TDane", "Pobieranie aktualnej wersji programu, proszę czekać.");
  err_download = platform::translate("TDane", "Błąd pobierania pliku.");
  kom_restart = platform::translate("TDane", "Restart programu.");
}

}  // namespace zunar::app
