// The tyre search over the local table OPONY of db/tervin.db3.
//
// Seven lists choose the search: six dictionaries (DIC rows with dicid "OPSZE", "OPPRO", "OPSRE",
// "OPTYP", "OPINO", "OPIPO") and the fixed season list ("Lato", "Zima", "Całoroczne" for the codes
// "L", "Z", "C"). Each list's first entry is its caption and stands for any value. The search runs
// once more than two lists have a value; each chosen value is compared with the trimmed column,
// bound as a parameter.
//
// A hit is a tyre that the offer holds: its number, the offer's symbol, its name (the tyre's own,
// or the offer's when the tyre has none), the catalogue prices and whether it is available.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/offer_row.h"
#include "platform/translate.h"

namespace zunar::tyres {

enum TyreList { OPSZE, OPPRO, OPSRE, OPTYP, OPINO, OPIPO, SEZON, kTyreListCount };

struct TTyreListInfo {
  const char* name;     // the dictionary id ("OPSZE"), "SEZON" for the season
  const char* caption;  // Polish source text of the first entry
  const char* column;   // the column of OPONY
};
const TTyreListInfo& ListInfo(TyreList list);

// The values of the six dictionaries in answer order (the season list is fixed); missing or
// unreadable tables give empty lists.
using TTyreDictionaries = std::array<std::vector<std::string>, SEZON>;
TTyreDictionaries LoadTyreDictionaries(const std::filesystem::path& database);

// The season codes and their (untranslated) names.
inline constexpr std::array<const char*, 3> kSeasonCodes = {"L", "Z", "C"};
inline constexpr std::array<const char*, 3> kSeasonNames = {QT_TRANSLATE_NOOP("TFormOpony", "Lato"),
                                                             QT_TRANSLATE_NOOP("TFormOpony", "Zima"),
                                                             QT_TRANSLATE_NOOP("TFormOpony", "Całoroczne")};
// The translated season name of a code ("" for an unknown code).
std::string SeasonName(const std::string& code);

// The chosen value of each list; nullopt for the caption (any value). The season holds its name
// or code: only its first character is searched.
using TTyreCriteria = std::array<std::optional<std::string>, kTyreListCount>;

// "Szukaj" is enabled exactly when more than two lists have a value.
bool SearchEnabled(const TTyreCriteria& criteria);

struct TTyreQuery {
  std::string sql;                  // with one "?" per value
  std::vector<std::string> values;  // in order
  std::string shown;                // the statement with the values quoted, for the debug window
};
// "SELECT * FROM OPONY WHERE trim(col) =? AND ...;" in the lists' order.
TTyreQuery BuildTyreQuery(const TTyreCriteria& criteria);

// One row of the answer: the product number and the tyre's own name.
struct TTyreRow {
  std::string towar;
  std::string nazwa;
};
// Runs the query; an unreadable database gives no rows.
std::vector<TTyreRow> RunTyreQuery(const std::filesystem::path& database, const TTyreQuery& query);

struct TTyreHit {
  std::string numer;   // NUMER, as stored in OPONY
  std::string symbol;  // the offer's SYMBOL (UTF-8)
  std::string name;    // the tyre's name trimmed, else the offer's NAZWA (UTF-8)
  double net = 0;      // catalogue prices
  double gross = 0;
  bool available = false;
};

using OfferLookup = std::function<std::shared_ptr<const catalogue::OfferRow>(const std::string& numer)>;
// The rows the offer holds, in answer order (availability not yet known).
std::vector<TTyreHit> MatchOffer(const std::vector<TTyreRow>& rows, const OfferLookup& lookup);

// Available tyres first, each block in its previous order.
void SortAvailableFirst(std::vector<TTyreHit>& hits);

}  // namespace zunar::tyres
