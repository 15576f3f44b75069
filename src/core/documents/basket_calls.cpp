#include "core/documents/basket_calls.h"

#include "core/app/culture.h"
#include "core/app/debug_log.h"
#include "core/catalogue/offer_row_model.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "core/documents/availability_page.h"
#include "core/documents/basket_requests.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"

namespace zunar::documents {
namespace {

using connection::Endpoint;
using connection::TAnswer;
using connection::TRequest;

TAnswer Post(const connection::TServerSettings& settings, Endpoint endpoint, const app::Json& members,
             bool showRequest = false) {
  TRequest request(settings, endpoint);
  for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
  if (showRequest) app::debug(request.ForDisplay());
  return connection::PostRequest(settings, request);
}

std::string Session(app::TDane& dane) {
  std::string session;
  platform::RunInMainThreadSection([&] { session = dane.session; });
  return session;
}

void TakeSession(const TAnswer& answer, app::TDane& dane) {
  platform::RunInMainThreadSection([&] { connection::TakeSessionId(answer.object, dane.session); });
}

}  // namespace

CatalogueNameLookup OfferNameLookup(catalogue::OfferRowModel& model) {
  return [&model](const std::string& numer) -> std::optional<std::string> {
    const auto record = model.RecordOfNumer(numer);
    if (!record) return std::nullopt;
    return record->NAZWA;
  };
}

std::optional<TBasketPage> AsyncSqlCall_GET_BASKET(const connection::TServerSettings& settings, app::TDane& dane,
                                                   TBasketTables& tables, const CatalogueNameLookup& names,
                                                   const views::ColorRoles& roles) {
  const TAnswer answer = Post(settings, Endpoint::LDO, BasketRequestMembers(app::CurrentLang(), TodayYyyymmdd()));
  if (answer.Failed()) return std::nullopt;
  std::optional<TBasketPage> page;
  platform::RunInMainThreadSection(
      [&] { page = BuildBasketPage(answer.object, tables, names, dane.czyceny, roles); });
  return page;
}

TBasketLoad WczytajBASKET(const connection::TServerSettings& settings, app::TDane& dane, TBasketTables& tables,
                          const CatalogueNameLookup& names, const views::ColorRoles& roles) {
  tables.Clear();
  TBasketLoad load;
  load.page = platform::RunCall<std::optional<TBasketPage>>(
      "GET_BASKET", [&] { return AsyncSqlCall_GET_BASKET(settings, dane, tables, names, roles); }, std::nullopt,
      "Finished");
  load.badge = BasketBadge(tables);
  return load;
}

int AsyncSqlCall_delpoz(const connection::TServerSettings& settings, const std::string& unidok,
                        const std::string& unitow, const std::string& ilosc, const std::string& typdok) {
  const TAnswer answer = Post(settings, Endpoint::DELPOZ, DelPozMembers(unidok, unitow, ilosc, typdok));
  return DelPozResult(answer.status, answer.object);
}

void AsyncSqlCall_delrez(const connection::TServerSettings& settings, const std::string& unidok) {
  Post(settings, Endpoint::DELREZ, DelRezMembers(unidok));
}

void AsyncSqlCall_wstawok(const connection::TServerSettings& settings, app::TDane& dane, const std::string& unidok) {
  const TAnswer answer = Post(settings, Endpoint::WSTAWOK2, WstawOkMembers(unidok, Session(dane)));
  if (!answer.Failed()) TakeSession(answer, dane);
}

void AsyncSqlCall_opisrez(const connection::TServerSettings& settings, const std::string& unidok,
                          const std::string& opis, const std::string& komentarz) {
  Post(settings, Endpoint::WSTAWOPIS, OpisRezMembers(unidok, opis, komentarz), true);
}

std::optional<views::THTmlPage> AsyncSqlCall_nfo(const connection::TServerSettings& settings, app::TDane& dane,
                                                 const std::string& unidok, const views::ColorRoles& roles) {
  const TAnswer answer = Post(settings, Endpoint::NFO, NfoMembers(Session(dane), unidok));
  if (answer.Failed()) return std::nullopt;
  TakeSession(answer, dane);
  return BuildAvailabilityPage(answer.object, roles);
}

int TBasketServerCalls::delpoz(const std::string& unidok, const std::string& unitow, const std::string& ilosc,
                               const std::string& typdok) {
  return platform::RunCall<int>("delpoz", [&] { return AsyncSqlCall_delpoz(settings_, unidok, unitow, ilosc, typdok); }, 0);
}

void TBasketServerCalls::delrez(const std::string& unidok) {
  platform::RunCall<void>("delrez", [&] { AsyncSqlCall_delrez(settings_, unidok); });
}

void TBasketServerCalls::wstawok(const std::string& unidok) {
  platform::RunCall<void>("wstawok", [&] { AsyncSqlCall_wstawok(settings_, dane_, unidok); });
}

void TBasketServerCalls::opisrez(const std::string& unidok, const std::string& opis, const std::string& komentarz) {
  platform::RunCall<void>("opisrez", [&] { AsyncSqlCall_opisrez(settings_, unidok, opis, komentarz); });
}

std::optional<views::THTmlPage> TBasketServerCalls::nfo(const std::string& unidok) {
  const views::ColorRoles roles = views::CurrentColorRoles();
  return platform::RunCall<std::optional<views::THTmlPage>>(
      "nfo", [&] { return AsyncSqlCall_nfo(settings_, dane_, unidok, roles); }, std::nullopt);
}

}  // namespace zunar::documents
