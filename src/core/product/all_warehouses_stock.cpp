#include "core/product/all_warehouses_stock.h"

#include "core/app/culture.h"
#include "core/app/log.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/connection/secret_mask.h"
#include "core/connection/server_call.h"
#include "core/product/answer_fields.h"
#include "core/product/panel_page.h"
#include "core/product/panel_style_sheets.h"
#include "core/views/html_page.h"
#include "core/views/style_sheets.h"
#include "platform/main_thread.h"
#include "platform/translate.h"

namespace zunar::product {
namespace {

const Json& FirstElement(const Json& value) {
  static const Json null;
  if (value.is_array()) return value.empty() ? null : value.front();
  return value.is_object() ? value : null;
}

}  // namespace

app::Json DosAllMembers(const std::string& langid, const std::string& numer) {
  app::Json dane = app::Json::object();
  dane["langid"] = langid;
  dane["wszystkiemagazyny"] = 1;
  dane["uni"] = numer;
  return dane;
}

std::optional<std::vector<TWarehouseQuantity>> ReadDosAllAnswer(const app::Json& answer) {
  if (!connection::OperationSucceeded(answer, "DOS")) return std::nullopt;
  const Json& towar0 = FirstElement(Member(answer, "towar0"));
  if (!HasMember(towar0, "towar")) return std::nullopt;
  const Json& towar = FirstElement(Member(towar0, "towar"));
  std::vector<TWarehouseQuantity> stock;
  const Json& mg = Member(towar, "mg");
  if (!mg.is_array()) return stock;
  for (const Json& entry : mg) {
    if (!HasMember(entry, "symbol")) continue;
    stock.push_back({connection::JsonText(entry, "symbol"), connection::JsonText(entry, "ilosc")});
  }
  return stock;
}

std::string AllWarehousesPage(const std::vector<TWarehouseQuantity>& stock, const std::string& unit,
                              TProductLookups& lookups, const views::ColorRoles& roles) {
  // The empty panel's look with the link rule and wide price cells, headers in the button face.
  views::ColorRoles headers = roles;
  headers.panel = roles.buttonFace;
  views::THTmlPage page;
  views::AppendStyleSheet(page, FilledPanelStyleSheet(headers));
  page.TableBegin("");
  page.TR("");
  page.TD("td.head");
  page.Text(platform::translate("TMainForm", "Stany magazynowe"));
  page.TDEnd();
  page.TREnd();
  page.TableEnd();
  page.TableBegin("");
  for (const TWarehouseQuantity& s : stock) {
    page.TR("");
    page.TD("td.mg_nazwa");
    page.Text(WarehouseLabel(s.symbol, lookups));
    page.TDEnd();
    page.TD("td.mg_w");
    page.Text(s.ilosc + " " + catalogue::ToUtf(unit));
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  return page.HtmlText();
}

std::optional<std::string> AsyncSqlCall_DOSALL(const connection::TServerSettings& settings, const std::string& numer,
                                               const std::string& unit, TProductLookups& lookups,
                                               const views::ColorRoles& roles) {
  if (connection::Trim(numer).empty()) return std::nullopt;
  connection::TRequest request(settings, connection::Endpoint::DOS);
  const app::Json members = DosAllMembers(app::CurrentLang(), numer);
  for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  app::toLog(std::to_string(answer.status));
  if (answer.Failed()) return std::nullopt;
  app::toLog(connection::MaskSecrets(answer.text));
  const auto stock = ReadDosAllAnswer(answer.object);
  if (!stock) return std::nullopt;
  // The warehouse names come from the catalogue's tables, which belong to the main thread.
  std::string page;
  platform::RunInMainThreadSection([&] { page = AllWarehousesPage(*stock, unit, lookups, roles); });
  app::toLog("info DOSALL end");
  return page;
}

}  // namespace zunar::product
