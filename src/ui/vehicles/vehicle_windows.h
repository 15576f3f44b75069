// The vehicle tree, the group tree and the applicability list wired into the main window: the
// entries "Wg pojazdów" and the hidden group-tree entry, and the information panel's
// "Powiązania własne" button once the catalogue is open. The windows are made on first use and
// kept for the run.
#pragma once

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

void InstallVehicleWindows(app::TMainForm& form);

// The applicability list of the offer product under the grid's cursor (the panel's button).
void ShowApplicability(app::TMainForm& form);

}  // namespace zunar::ui
