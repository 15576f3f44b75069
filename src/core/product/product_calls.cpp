#include "core/product/product_calls.h"

#include "core/app/culture.h"
#include "core/app/log.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/secret_mask.h"
#include "core/connection/server_call.h"
#include "core/product/order_dialog.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"

namespace zunar::product {
namespace {

using connection::Endpoint;
using connection::TRequest;

void PutMembers(TRequest& request, const app::Json& members) {
  for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
}

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

int AsyncSqlCall_DOS(const connection::TServerSettings& settings, app::TDane& dane, const std::string& numer,
                     TProductPanelState& state) {
  if (!ShouldAskDos2(numer)) return 0;
  app::toLog("FROM QX4:" + numer);
  std::string session;
  platform::RunInMainThreadSection([&] {
    session = dane.session;
    state.towar_info_obj2.reset();
    state.askedFor = numer;
  });
  TRequest request(settings, Endpoint::DOS2);
  PutMembers(request, Dos2Members(app::CurrentLang(), session, numer));
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  app::toLog(std::to_string(answer.status));
  if (answer.Failed()) {
    // The server's reason, if it gave one, is logged; nothing of it is used.
    if (!answer.failureText.empty()) app::toLog(WithoutLineEnd(connection::MaskSecrets(answer.failureText)));
    return answer.status;
  }
  platform::RunInMainThreadSection([&] {
    app::toLog(WithoutLineEnd(connection::MaskSecrets(answer.text)));
    // The user stopped waiting for this answer, or another request has been made since.
    if (state.askedFor != numer) return;
    TDos2Result result = ReadDos2Answer(answer.status, answer.object);
    if (result.sessionId) dane.session = *result.sessionId;
    state.towar_info_obj2 = std::move(result.info);
    for (const std::string& line : result.log) app::toLog(line);
  });
  return answer.status;
}

TPanelPage AsyncSqlCall_nazwa(const catalogue::OfferRow& row, TProductPanelState& state,
                              const TPanelAccount& account, TProductLookups& lookups, bool vehicleTreeEnabled,
                              const views::ColorRoles& roles) {
  std::optional<TProductInfo> answer;
  int krotnosc = 1;
  platform::RunInMainThreadSection([&] {
    answer = state.towar_info_obj2;
    krotnosc = state.krotnosc;
  });
  TPanelPage page =
      BuildFilledPanel(row, answer ? &*answer : nullptr, account, lookups, vehicleTreeEnabled, krotnosc, roles);
  for (const std::string& line : page.log) app::toLog(line);
  platform::RunInMainThreadSection([&] { state.krotnosc = page.krotnosc; });
  return page;
}

TPanelPage RefreshProductPanel(const connection::TServerSettings& settings, app::TDane& dane,
                               const catalogue::OfferRow& row, TProductPanelState& state,
                               const TPanelAccount& account, TProductLookups& lookups, bool vehicleTreeEnabled,
                               const views::ColorRoles& roles, const TDosWait& waitForDos, bool* stopped) {
  if (stopped) *stopped = false;
  // By value: a stopped wait leaves the worker running after this function has returned.
  std::function<int()> step = [&settings, &dane, &state, numer = row.NUMER] {
    return AsyncSqlCall_DOS(settings, dane, numer, state);
  };
  if (waitForDos) {
    platform::detail::WriteCallMarker("AsyncSqlCall_DOS:Start");
    const bool waited = waitForDos(std::move(step)).has_value();
    platform::detail::WriteCallMarker("AsyncSqlCall_DOS:Finished");
    if (!waited) {
      state.towar_info_obj2.reset();
      state.askedFor.clear();
      if (stopped) *stopped = true;
      return {};
    }
  } else {
    platform::RunCall<int>("DOS", std::move(step), 500, "Finished");
  }
  return platform::RunCall<TPanelPage>(
      "nazwa", [&] { return AsyncSqlCall_nazwa(row, state, account, lookups, vehicleTreeEnabled, roles); },
      TPanelPage{}, "Finished");
}

TZamowResult ReadZam2Answer(int status, bool failed, const app::Json& answer) {
  TZamowResult result;
  result.status = status;
  result.failed = failed;
  if (failed) return result;
  // Any object is an answer and the reloaded basket shows the result; only an answer that says
  // so is a refusal: a refusal status, or "ZAM2" false.
  const auto flag = answer.find("ZAM2");
  const bool saysFalse = flag != answer.end() && flag->is_boolean() && !flag->get<bool>();
  result.refused = status < 200 || status > 299 || saysFalse;
  if (result.refused) result.komunikat = connection::Trim(connection::JsonText(answer, "komunikat"));
  return result;
}

TZamowResult AsyncSqlCall_zamow(const connection::TServerSettings& settings, app::TDane& dane,
                                const TZamowOrder& order) {
  std::string session;
  platform::RunInMainThreadSection([&] { session = dane.session; });
  TRequest request(settings, Endpoint::ZAM2);
  PutMembers(request, Zam2Members(order.mg, order.kom, order.isNew, session, order.uni, order.ilosc, order.typdok));
  app::toLog("a" + WithoutLineEnd(request.ForDisplay()));
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  if (answer.Failed()) return ReadZam2Answer(answer.status, true, answer.object);
  platform::RunInMainThreadSection([&] {
    connection::TakeSessionId(answer.object, dane.session);
    app::toLog(WithoutLineEnd(connection::MaskSecrets(answer.text)));
  });
  return ReadZam2Answer(answer.status, false, answer.object);
}

bool AsyncSqlCall_isornot(const connection::TServerSettings& settings, const std::string& mglist,
                          const std::string& uninum) {
  TRequest request(settings, Endpoint::ISORNOT);
  PutMembers(request, IsOrNotMembers(uninum, mglist));
  app::toLog(WithoutLineEnd(request.ForDisplay()));
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  return IsOrNotResult(answer.status, answer.object);
}

}  // namespace zunar::product
