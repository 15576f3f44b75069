// The decisions around the login: the authorisation step of the main window's opening sequence,
// the login window's "Zapisz" button and "Zmień dane klienta". The windows show what these return.
#pragma once

#include <string>

#include "core/app/config.h"
#include "core/app/dane.h"
#include "core/connection/authorisation.h"
#include "core/connection/credential_store.h"

namespace zunar::connection {

enum class OpeningAction {
  AskForClientData,  // no configuration: the login window with `loginText` ("Brak danych klienta"),
                     // then the program ends
  ShowLoginMessage,  // not verified: the login window with `loginText` (the server's "komunikat"),
                     // then the program ends
  Close,             // not verified and nothing to say: the program ends at once
  Continue,          // verified: open the catalogue
};

struct TOpeningDecision {
  OpeningAction action = OpeningAction::Close;
  std::string loginText;  // translated
  TAthResult ath;         // the authorisation, when it ran
};

// The authorisation step of the opening sequence. With an empty configuration no call is made.
TOpeningDecision AuthoriseAtOpening(const app::TConfig& config, TMainFormConnection& form,
                                    app::TDane& dane);

enum class LoginOutcome {
  NothingTyped,  // both fields blank: nothing happened
  Verified,      // stored; the button becomes "Zakończ" and the program ends when the window closes
  Refused,       // not verified: clear both fields, show `message`
};

struct TLoginResult {
  LoginOutcome outcome = LoginOutcome::NothingTyped;
  std::string message;        // for the window's text box (translated or the server's)
  bool stored = true;         // Verified: the client data could be saved
  TAthResult ath;
};

// The login window's "Zapisz" while its caption is "Zapisz": verifies the typed client number and
// password (as typed) with the calling pattern and, when verified, stores them ("dbfd_cl" in the
// configuration, the password in `store`) and sets "ATH" of `kl_info_obj` back to false, so the
// program ends without the exit question.
TLoginResult VerifyTypedClientData(const std::string& typedClient, const std::string& typedPassword,
                                   TMainFormConnection& form, app::TDane& dane,
                                   app::TConfig& config, CredentialStore& store,
                                   const std::string& installationFolder);

}  // namespace zunar::connection
