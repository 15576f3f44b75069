#include "core/connection/login_flow.h"

#include "core/connection/lenient_json.h"
#include "platform/translate.h"

namespace zunar::connection {

TOpeningDecision AuthoriseAtOpening(const app::TConfig& config, TMainFormConnection& form,
                                    app::TDane& dane) {
  TOpeningDecision decision;
  if (config.Empty()) {
    decision.action = OpeningAction::AskForClientData;
    decision.loginText = platform::translate("TMainForm", "Brak danych klienta");
    return decision;
  }
  decision.ath = Authorise(form, dane);
  if (OperationSucceeded(dane.kl_info_obj, "ATH")) {
    decision.action = OpeningAction::Continue;
    return decision;
  }
  decision.loginText = Komunikat(dane.kl_info_obj);
  decision.action =
      decision.loginText.empty() ? OpeningAction::Close : OpeningAction::ShowLoginMessage;
  return decision;
}

TLoginResult VerifyTypedClientData(const std::string& typedClient, const std::string& typedPassword,
                                   TMainFormConnection& form, app::TDane& dane,
                                   app::TConfig& config, CredentialStore& store,
                                   const std::string& installationFolder) {
  TLoginResult result;
  if (Trim(typedClient).empty() && Trim(typedPassword).empty()) return result;
  form.settings.dbfd_cl = typedClient;
  form.settings.dbfd_pp = typedPassword;
  result.ath = Authorise(form, dane);
  if (!OperationSucceeded(dane.kl_info_obj, "ATH")) {
    result.outcome = LoginOutcome::Refused;
    result.message = Komunikat(dane.kl_info_obj);
    return result;
  }
  result.outcome = LoginOutcome::Verified;
  result.stored = StoreClientData(store, config, installationFolder, typedClient, typedPassword);
  dane.kl_info_obj["ATH"] = false;
  result.message = platform::translate("TForm10", "Poprawna weryfikacja , uruchom ponownie.");
  return result;
}

}  // namespace zunar::connection
