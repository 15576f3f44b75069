#include "core/connection/authorisation.h"

#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "platform/translate.h"

namespace zunar::connection {

TAthResult AsyncSqlCall_ath(TMainFormConnection& form, app::TDane& dane) {
  const std::string magazyny = platform::translate("TMainForm", " magazyny: ");
  platform::RunInMainThreadSection([&] { dane.kl_info_obj = app::Json{{"ATH", false}}; });

  TAthResult result;
  TAnswer answer;
  {
    const TRequest request(form.settings, Endpoint::ATH);
    answer = PostRequest(form.settings, request);
  }
  result.status = answer.status;
  if (answer.Failed()) {
    const std::string text = platform::translate(
        "TMainForm", "Brak połączenia z serwerem lub autoryzacji użytkownika.");
    platform::RunInMainThreadSection([&] { dane.kl_info_obj["komunikat"] = text; });
    return result;
  }
  platform::RunInMainThreadSection([&] {
    if (answer.object.empty()) return;  // not an object: {"ATH": false} stays
    result.switches = ApplyAccountAnswer(std::move(answer.object), dane, form.settings,
                                         form.danekl, magazyny);
  });
  return result;
}

TAthResult Authorise(TMainFormConnection& form, app::TDane& dane) {
  TAthResult result = platform::RunCall<TAthResult>(
      "ATH", [&form, &dane] { return AsyncSqlCall_ath(form, dane); },
      TAthResult{kTransportFailureStatus, {}});
  form.switches = result.switches;
  return result;
}

std::string Komunikat(const app::Json& kl_info_obj) { return JsonText(kl_info_obj, "komunikat"); }

}  // namespace zunar::connection
