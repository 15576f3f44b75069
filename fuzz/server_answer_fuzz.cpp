// libFuzzer target: a server answer's bytes through what the client does with them. The body is
// decoded and parsed; the lenient member readers read every member; then every reader of the
// product side builds its result from it: the account, the product answer with the information
// panel, the order dialog and the tyre details, the basket and the availability pages, photos and
// description, replacements, all-warehouse stock, the tyre availability check, the group tree and
// its products, and the version check. Whatever arrives must end in a result or an empty one,
// never a crash or an exception. (The document answers have their own target.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/dane.h"
#include "core/app/version_compare.h"
#include "core/catalogue/offer_row.h"
#include "core/connection/account_switches.h"
#include "core/connection/answer_decoding.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_settings.h"
#include "core/connection/version_check.h"
#include "core/documents/availability_page.h"
#include "core/documents/basket_page.h"
#include "core/documents/basket_tables.h"
#include "core/product/all_warehouses_stock.h"
#include "core/product/order_dialog.h"
#include "core/product/panel_account.h"
#include "core/product/panel_page.h"
#include "core/product/photos_and_description.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/product/replacements.h"
#include "core/tyres/tyre_pages.h"
#include "core/vehicles/group_tree_page.h"
#include "core/views/color_roles.h"

namespace {

using zunar::app::Json;

// Reads every member (and every member of nested objects, a few levels down) the lenient way.
void ReadAll(const Json& value, int depth) {
  using namespace zunar::connection;
  if (depth > 4) return;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      (void)JsonText(value, it.key());
      (void)JsonInt(value, it.key());
      (void)JsonBool(value, it.key());
      (void)OperationSucceeded(value, it.key());
      ReadAll(it.value(), depth + 1);
    }
  } else if (value.is_array()) {
    for (const Json& item : value) ReadAll(item, depth + 1);
  }
}

zunar::app::TDane& Dane() {
  static zunar::app::TDane dane("/nonexistent/zunar-fuzz/");
  return dane;
}

// A catalogue that knows every warehouse and group and has a further symbol for every product,
// so the pages write their full rows.
class KnowingLookups : public zunar::product::TProductLookups {
 public:
  std::optional<std::string> GroupName(const std::string& symbol) override { return "Grupa " + symbol; }
  std::optional<std::string> WarehouseName(const std::string& code) override {
    if (code.empty()) return std::nullopt;
    return "Magazyn \xb3\xF3" + code;  // single-byte catalogue text
  }
  std::vector<zunar::product::TOriginalSymbol> OriginalSymbols(const std::string& numer) override {
    return {{"ORG-" + numer, "1"}};
  }
  std::optional<std::int64_t> VehicleLinkCount(const std::string&) override { return 2; }
};

// An offer product for any number, so the pages that join answers with the offer show every row.
std::shared_ptr<const zunar::catalogue::OfferRow> OfferProduct(const std::string& numer) {
  auto row = std::make_shared<zunar::catalogue::OfferRow>();
  row->recno = 1;
  row->NUMER = numer;
  row->SYMBOL = row->SYMBOLUTF = "SYM-" + numer;
  row->NAZWA = row->NAZWAUTF = "Filtr oleju";
  row->GRUPA = "FO";
  row->WALUTA = "PLN";
  row->JM = "szt";
  row->VAT = 23;
  row->k_netto = 12.5;
  row->k_brutto = 15.375;
  row->OTOW = row->PHOTO = true;
  return row;
}

zunar::product::TPanelAccount Account(bool all) {
  zunar::product::TPanelAccount account;
  account.czykatalogowe = true;
  account.czyceny = all;
  account.allmg = all;
  account.defwaluta = "PLN";
  account.dispGr2 = account.dispGr3 = account.termDispSymbA = account.zamRodzDok = all;
  account.mglist = "01,02,KR";
  account.md = "01";
  return account;
}

// The product answer as the panel, the order dialog and the tyre details show it.
void ShowProductAnswer(const Json& answer, KnowingLookups& lookups, const zunar::views::ColorRoles& roles) {
  using namespace zunar;
  product::TDos2Result dos2 = product::ReadDos2Answer(200, answer);
  if (answer.contains("productInfo")) (void)product::ParseProductInfo(answer["productInfo"]);
  const product::TProductInfo* info = dos2.info ? &*dos2.info : nullptr;
  const auto row = OfferProduct("000001");
  for (bool all : {false, true}) {
    const product::TPanelAccount account = Account(all);
    (void)product::BuildFilledPanel(*row, info, account, lookups, all, 1, roles);
    (void)product::BuildOrderDialogView(*row, info, account, lookups, product::TZamFormState{}, roles);
    tyres::TTyreDetails tyre{"000001", "Opona", "205", "55", "16", "osobowa", "91", "V", "L", "B", "C", "71"};
    int krotnosc = 0;
    (void)tyres::TyreDetailsPage(tyre, "SYM", info, account, lookups, krotnosc, roles);
  }
}

// The group tree and the products of a group.
void ShowTree(const Json& answer, const zunar::views::ColorRoles& roles) {
  using namespace zunar::vehicles;
  const std::vector<TTreeElement> elements = TreeElements(answer);
  (void)TreeLevelPage(elements, "");
  if (!elements.empty()) {
    (void)TreeLevelPage(elements, elements.front().katid);
    (void)TreeLevelPage(elements, elements.back().parid);
  }
  (void)BuildGroupTree(elements);
  for (std::int64_t stany : {0, 1, 2}) {
    TPartsPageAccount account{stany, stany != 0, "PLN"};
    (void)TreePartsPage(answer, OfferProduct, account, roles);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::string text = connection::DecodeAnswerText(body);
  const Json answer = connection::ParseAnswer(text);
  ReadAll(answer, 0);
  for (const char* flag : {"ATH", "LDO", "DOS", "NFO", "sessionId"}) {
    (void)connection::OperationSucceeded(answer, flag);
    (void)connection::JsonText(answer, flag);
  }
  std::string session;
  connection::TakeSessionId(answer, session);

  connection::TServerSettings settings;
  std::string danekl;
  Json account = answer;
  account["ATH"] = true;  // reach the members, not only the refusal
  (void)connection::ApplyAccountAnswer(account, Dane(), settings, danekl, " magazyny: ");
  (void)connection::SwitchesOf(answer, true);
  (void)product::TPhotoService::FromAccount(answer).Address("a.jpg");
  product::TPanelAccount panelAccount;
  product::ReadAccountDisplayKeys(answer, panelAccount);

  const views::ColorRoles roles;
  KnowingLookups lookups;
  ShowProductAnswer(answer, lookups, roles);

  documents::TBasketTables tables;
  auto noName = [](const std::string&) { return std::optional<std::string>(); };
  (void)documents::BuildBasketPage(answer, tables, noName, true, roles);
  (void)documents::BuildAvailabilityPage(answer, roles);

  if (auto photos = product::ReadPhotoList(answer)) {
    const product::TPhotoService service{"foto.example", "u", "p"};
    for (const std::string& name : *photos) (void)service.Address(name);
  }
  (void)product::ReadDescription(answer);

  if (auto replacements = product::ReadDozAnswer(answer)) {
    for (const product::TReplacement& r : *replacements) (void)product::ReplacementGross(r.cena, r.vat);
    (void)product::ReplacementsPage(*replacements, OfferProduct, true, "PLN", roles);
    (void)product::ReplacementsPage(*replacements, OfferProduct, false, "", roles);
  }
  if (auto stock = product::ReadDosAllAnswer(answer)) {
    (void)product::AllWarehousesPage(*stock, "szt", lookups, roles);
    product::TNoLookups none;
    (void)product::AllWarehousesPage(*stock, "", none, roles);
  }
  for (int status : {200, 404})
    (void)product::IsOrNotResult(status, answer);

  ShowTree(answer, roles);

  const connection::TVersionInfo version = connection::ReadVersionAnswer(answer);
  (void)app::VersionTextToInt(version.remwersja);
  (void)app::IsNewerVersion(version.remwersja, "1.0.0.1");
  return 0;
}
