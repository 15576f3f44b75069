// libFuzzer target: the TecDoc service's answers through the pages the client builds of them. The
// input is a mode byte and up to four answer bodies split at the byte 0x1E; each body becomes a
// table as a fetch makes it. They then go where the windows put them: the vehicle's parts list
// (matched with the offer, sorted, drawn with and without a list of wanted articles), the number
// search (merged, matched, drawn or "too many"), the criteria filter (criterion lines, grouping,
// the filter page and the intersection of every box), the suppliers list, the type information,
// and the item window's pages (left page with its pictures table, information, OE and trade
// numbers, makes and models). A picture or document named by the service is stored directly in
// the temporary folder, whatever its name. Whatever arrives must end in a page, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue/offer_row.h"
#include "core/product/panel_account.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/vehicles/td_criteria.h"
#include "core/vehicles/td_history.h"
#include "core/vehicles/td_item_pages.h"
#include "core/vehicles/td_number_search.h"
#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_parts.h"
#include "core/vehicles/td_suppliers.h"
#include "core/vehicles/td_text.h"
#include "core/vehicles/td_vehicle.h"
#include "core/views/color_roles.h"

namespace {

using namespace zunar::vehicles;
namespace fs = std::filesystem;

constexpr char kAnswerSeparator = '\x1e';
constexpr std::size_t kAnswers = 4;

// The offer holds the articles whose number ends in an even digit; every third of them is in stock.
std::optional<zunar::catalogue::OfferRow> FindInOffer(const std::string& dlnr, const std::string& artnr) {
  if (artnr.empty() || (artnr.back() - '0') % 2 != 0) return std::nullopt;
  zunar::catalogue::OfferRow row;
  row.recno = 1;
  row.NUMER = "00" + dlnr.substr(0, 4);
  row.NAZWA = row.NAZWAUTF = "Klocki " + artnr.substr(0, 20);
  row.k_netto = 12.5;
  row.k_brutto = 15.375;
  return row;
}

bool InStock(const std::string& numer) { return !numer.empty() && numer.back() % 3 == 0; }

class Lookups : public zunar::product::TProductLookups {
 public:
  std::optional<std::string> GroupName(const std::string& symbol) override { return "Grupa " + symbol; }
  std::optional<std::string> WarehouseName(const std::string& code) override {
    if (code.empty()) return std::nullopt;
    return "Magazyn \xb3" + code;
  }
  std::vector<zunar::product::TOriginalSymbol> OriginalSymbols(const std::string& numer) override {
    return {{"ORG-" + numer, "1"}};
  }
  std::optional<std::int64_t> VehicleLinkCount(const std::string&) override { return 1; }
};

std::vector<std::string_view> SplitAnswers(std::string_view body) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < kAnswers) {
    const std::size_t at = body.find(kAnswerSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(body.substr(0, at));
    body.remove_prefix(at + 1);
  }
  parts.push_back(body);
  parts.resize(kAnswers);
  return parts;
}

TTDOnLineTable Joined(const std::vector<std::string>& rows) {
  std::string raw;
  for (const std::string& row : rows) raw += row + "\n";
  return TTDOnLineTable::CreateFromRaw("|", raw);
}

// The vehicle's parts list as its window draws it.
void VehicleParts(const TTDOnLineTable& parts, const TTDOnLineTable& wanted, std::uint8_t mode,
                  const zunar::views::ColorRoles& roles) {
  TTDOnLineTable out = TTDOnLineTable::CreateFromRaw("|", "");
  out.Results() = MatchPartsWithOffer(parts, kVehiclePartsFields, FindInOffer, InStock);
  out.Sort(7);
  TTDOnLineTable table = Joined(out.Results());
  TdPartsPageOptions options;
  options.nazwa = "Klocki hamulcowe";
  options.showPrices = (mode & 2) != 0;
  options.currency = "PLN";
  if (mode & 4) {
    options.carTypeIndex = mode % 3;
    options.typeKey = "12345";
  }
  (void)BuildPartsPage(table, options, roles);
  std::vector<std::string> outs;
  for (std::size_t r = 0; r < wanted.RowCount() && r < 16; ++r) outs.emplace_back(FieldOf(wanted.Results()[r], "|", 0));
  options.outs = std::move(outs);
  (void)BuildPartsPage(table, options, roles);
}

// The number search: four answers merged, then matched and drawn.
void NumberSearch(const std::vector<TTDOnLineTable>& tables, const zunar::views::ColorRoles& roles) {
  const std::vector<const TTDOnLineTable*> found{&tables[0], &tables[1], nullptr, &tables[3]};
  const std::vector<std::string> merged = MergeSearchRows(found);
  if (merged.size() > kMaxSearchRows) {
    (void)BuildTooManyPage(merged.size());
    return;
  }
  TTDOnLineTable matched = Joined(MatchPartsWithOffer(Joined(merged), kSearchRowFields, FindInOffer, InStock));
  TdPartsPageOptions options;
  options.baseFields = kSearchRowFields;
  options.sortByAvailability = false;
  (void)BuildPartsPage(matched, options, roles);
  for (matched.MoveFirst(); !matched.Eof(); matched.Next()) (void)SearchRowArticleText(matched);
}

// The criteria filter of the parts in `parts`, each article's criteria from `criteria`.
void Criteria(const TTDOnLineTable& parts, TTDOnLineTable& criteria, const zunar::views::ColorRoles& roles) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < parts.RowCount() && r < 32; ++r) {
    const std::string artnr(FieldOf(parts.Results()[r], "|", 0));
    for (criteria.MoveFirst(); !criteria.Eof(); criteria.Next()) lines.push_back(CriterionLine(TdUtf(artnr), criteria));
  }
  const std::vector<TdCriterionKey> keys = GroupCriteria(lines);
  if (keys.empty()) return;
  (void)BuildCriteriaPage(keys, "Klocki", roles);
  std::vector<std::pair<std::string, std::string>> checked;
  for (const TdCriterionKey& key : keys) checked.emplace_back(key.name + ";-;" + key.value, key.articles);
  (void)ApplyCriteriaFilter(checked);
}

// The suppliers list: every row of `kinds` a part kind, each with the suppliers of `suppliers`.
void Suppliers(const TTDOnLineTable& kinds, std::string_view suppliersBody, const zunar::views::ColorRoles& roles) {
  auto countHits = [](const std::string& dlnr, const std::vector<std::string>& artnrs) {
    int hits = 0;
    for (const std::string& artnr : artnrs) hits += FindInOffer(dlnr, artnr).has_value();
    return hits;
  };
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < kinds.RowCount() && r < 8; ++r) {
    TTDOnLineTable suppliers = TTDOnLineTable::FromAnswer("|", true, suppliersBody);
    const std::string& row = kinds.Results()[r];
    auto kindLines = SupplierLinesOfKind(std::string(FieldOf(row, "|", 1)), std::string(FieldOf(row, "|", 0)),
                                         suppliers, countHits);
    lines.insert(lines.end(), kindLines.begin(), kindLines.end());
  }
  (void)BuildSuppliersPage(RegroupSupplierLines(lines), roles);
}

// The item window: the left page with the pictures table, the file of every picture row, and the
// right pages.
void ItemWindow(std::vector<TTDOnLineTable>& tables, std::uint8_t mode, const zunar::views::ColorRoles& roles) {
  TTDOnLineTable& pictures = tables[0];
  const TdItemArticle article{"0 986 494 019", "30", "Klocki hamulcowe", "BOSCH"};
  zunar::product::TPanelAccount account;
  account.czyceny = (mode & 2) != 0;
  account.mglist = "01,02";
  account.md = "01";
  zunar::product::TProductInfo info;
  info.hasId = true;
  info.id = "000123";
  info.unit = "szt";
  info.tax = "23";
  Lookups lookups;
  (void)BuildItemLeftPage(article, (mode & 4) ? &info : nullptr, account, lookups,
                          pictures.RowCount() > 0 ? &pictures : nullptr, roles);

  static const fs::path tempDir = fs::path("/nonexistent") / "zunar-td";
  for (pictures.MoveFirst(); !pictures.Eof(); pictures.Next()) {
    const std::string file = TdUtf(pictures.FieldAsString(0));
    const std::string type = TdUtf(pictures.FieldAsString(1));
    const fs::path local = TdMediaLocalPath(tempDir, file, TdIsPicture(type));
    if (local.parent_path() != tempDir || local.filename() == "." || local.filename() == "..") std::abort();
    const std::string url = TdMediaUrl("https://127.0.0.1:8443/media/", type, article.dlnr, file);
    // The request line ends at a control character or a blank; the path at "?" or "#".
    if (url.find_first_of(std::string_view(" ?#\r\n\t\0", 7)) != std::string::npos) std::abort();
  }

  auto fromBody = [&](std::size_t i) { return tables[i % kAnswers]; };
  TdItemInfoTables infoTables{fromBody(0), fromBody(1), fromBody(2), fromBody(3), fromBody(1), fromBody(2), std::nullopt};
  if (mode & 8) infoTables.vehicleKryteria = fromBody(3);
  (void)infoTables.AnyUnavailable();
  auto findElement = [](const std::string& artnr) -> std::optional<std::string> {
    if (auto row = FindInOffer("30", artnr)) return row->NUMER;
    return std::nullopt;
  };
  (void)BuildItemInfoPage(infoTables, findElement, roles);
  (void)BuildItemOePage(tables[1], roles);
  (void)BuildItemTradePage(tables[2], roles);
  (void)BuildItemMakesPage(tables[3], article.dlnr, article.artnr, roles);
  (void)BuildItemModelsPage(tables[0], roles);
  for (std::size_t r = 0; r < tables[1].RowCount() && r < 8; ++r) {
    const std::string& row = tables[1].Results()[r];
    (void)TdModelPeriod(std::string(FieldOf(row, "|", 2)), std::string(FieldOf(row, "|", 3)));
  }
}

// The vehicle window's model and type lists and the type information page.
void VehicleTypes(TTDOnLineTable& models, TTDOnLineTable& types, TTDOnLineTable& info,
                  const zunar::views::ColorRoles& roles) {
  for (models.MoveFirst(); !models.Eof(); models.Next()) (void)HistoryParts(TdModelEntry(models));
  for (types.MoveFirst(); !types.Eof(); types.Next()) {
    const std::string entry = TdTypeEntry(types);
    (void)HistoryParts(entry);
    (void)BuildTypeInfoPage(entry, info, roles);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  const std::vector<std::string_view> bodies =
      SplitAnswers(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  std::vector<TTDOnLineTable> tables;
  for (std::size_t i = 0; i < kAnswers; ++i) {
    // Mode bit 0: the first answer is a 404 (no records).
    tables.push_back(TTDOnLineTable::FromAnswer("|", i != 0 || (mode & 1) == 0, bodies[i]));
  }
  const zunar::views::ColorRoles roles;

  VehicleParts(tables[0], tables[1], mode, roles);
  NumberSearch(tables, roles);
  Criteria(tables[0], tables[1], roles);
  Suppliers(tables[2], bodies[3], roles);
  ItemWindow(tables, mode, roles);
  VehicleTypes(tables[0], tables[1], tables[2], roles);
  return 0;
}
