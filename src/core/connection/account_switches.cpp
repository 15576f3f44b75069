#include "core/connection/account_switches.h"

#include "core/connection/lenient_json.h"

namespace zunar::connection {
namespace {

bool CatalogPricesAllowed(const app::Json& account) {
  return JsonBool(account, "czyceny") && JsonText(account, "czyceny") != "f";
}

bool OwnPricesShown(const app::Json& account) {
  return JsonBool(account, "hideceny") || JsonText(account, "hideceny") == "t";
}

}  // namespace

std::string CaptionLine(const app::Json& account, const std::string& magazyny) {
  return "   " + Trim(JsonText(account, "nazwa")) + " " + Trim(JsonText(account, "nazwa2")) + "  " +
         magazyny + JsonText(account, "mglist");
}

TAccountSwitches SwitchesOf(const app::Json& account, bool opony) {
  TAccountSwitches s;
  s.verified = OperationSucceeded(account, "ATH");
  if (!s.verified) return s;
  s.tecdoc = !JsonText(account, "tecdoc").empty();
  s.wgPojazdow = JsonInt(account, "tree") > 0;
  s.grupyTowarowe = JsonInt(account, "gtowarowe") > 1;
  s.fakturaElektroniczna = JsonBool(account, "elfvD");
  s.cenyKatalogowe = CatalogPricesAllowed(account);
  s.jezyki = JsonBool(account, "jezyki");
  s.katalogOpon = opony;
  return s;
}

TAccountSwitches ApplyAccountAnswer(app::Json answer, app::TDane& dane, TServerSettings& settings,
                                    std::string& danekl, const std::string& magazyny) {
  if (!answer.is_object()) answer = app::Json::object();
  if (!OperationSucceeded(answer, "ATH")) {
    dane.kl_info_obj = std::move(answer);
    return {};
  }
  // "Wg pojazdów" is always enabled for a verified client, whatever the server sent.
  answer["tree"] = 1;
  dane.kl_info_obj = std::move(answer);
  const app::Json& account = dane.kl_info_obj;

  danekl = CaptionLine(account, magazyny);
  dane.mglist = JsonText(account, "mglist");
  for (char& c : dane.mglist)
    if (c == '.') c = ',';
  dane.stany = JsonInt(account, "stany");
  dane.md = Trim(JsonText(account, "md"));
  const std::string tecdoc = JsonText(account, "tecdoc");
  if (!tecdoc.empty()) settings.tecdoc_url = tecdoc;
  dane.allmg = JsonBool(account, "allmg");
  if (!CatalogPricesAllowed(account)) dane.czykatalogowe = false;
  if (OwnPricesShown(account)) dane.czyceny = true;
  dane.opony = JsonBool(account, "opony");
  dane.walutka = Trim(JsonText(account, "waluta"));
  if (dane.walutka.empty()) dane.walutka = dane.defwaluta;
  return SwitchesOf(account, dane.opony);
}

}  // namespace zunar::connection
