// The tyre window wired into the main window: its dictionaries when the catalogue database is
// read, and "Katalog opon". The window is made on first use and kept for the run.
#pragma once

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TFormOpony;

void InstallTyreWindow(app::TMainForm& form);

// The window of `form` (made when missing).
TFormOpony& TyreWindowOf(app::TMainForm& form);

}  // namespace zunar::ui
