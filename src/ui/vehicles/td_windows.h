// Puts the TecDoc windows into the main window: "Pojazd" and "Symbol" of the "TecDoc" section and
// the information panel's "TecDoc dane towaru" button. The windows are made once per catalogue
// session and kept, so what was chosen stays chosen.
#pragma once

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TCataloguePage;
struct TOrderingContext;
class TTDFormpoj;
class TTDFormsearch;

void InstallTecdocWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage& page);

// The windows of the running session (nullptr before the catalogue opened).
TTDFormpoj* TdVehicleWindow();
TTDFormsearch* TdNumberSearchWindow();

}  // namespace zunar::ui
