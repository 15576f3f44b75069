#include "core/documents/basket_requests.h"

#include <ctime>

#include "core/connection/lenient_json.h"
#include "core/product/answer_fields.h"

namespace zunar::documents {

app::Json BasketRequestMembers(const std::string& langid, const std::string& today) {
  app::Json dane = app::Json::object();
  dane["id"] = "KOSZYK";
  dane["dataod"] = "20000101";
  dane["langid"] = langid;
  dane["datado"] = today;
  return dane;
}

app::Json DelPozMembers(const std::string& unidok, const std::string& unitow, const std::string& ilosc,
                        const std::string& typdok) {
  app::Json dane = app::Json::object();
  dane["unidok"] = unidok;
  app::Json towary = app::Json::object();
  towary["uni"] = unitow;
  towary["ilosc"] = ilosc;
  towary["typdok"] = typdok;
  dane["towary"] = std::move(towary);
  return dane;
}

app::Json DelRezMembers(const std::string& unidok) {
  app::Json dane = app::Json::object();
  dane["unidok"] = unidok;
  return dane;
}

app::Json WstawOkMembers(const std::string& unidok, const std::string& session) {
  app::Json dane = app::Json::object();
  dane["unidok"] = unidok;
  dane["sessionId"] = session;
  return dane;
}

app::Json OpisRezMembers(const std::string& unidok, const std::string& opis, const std::string& komentarz) {
  app::Json dane = app::Json::object();
  dane["unidok"] = unidok;
  dane["opis"] = opis;
  dane["komentarz"] = komentarz;
  return dane;
}

app::Json NfoMembers(const std::string& session, const std::string& unidok) {
  app::Json dane = app::Json::object();
  dane["sessionId"] = session;
  dane["unidok"] = unidok;
  return dane;
}

std::string TodayYyyymmdd() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

int DelPozResult(int status, const app::Json& answer) {
  if (status == 404 || status == 500) return 0;
  if (!answer.is_object() || answer.empty() || !connection::OperationSucceeded(answer, "DELPOZ")) return 0;
  const app::Json& towar = product::Member(answer, "towar");
  if (!towar.is_array() || towar.empty()) return 0;
  return static_cast<int>(connection::JsonInt(towar[0], "status"));
}

}  // namespace zunar::documents
