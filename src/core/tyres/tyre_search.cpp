/*
 * Implements the tyre search. The kLists table ties each TyreList value to its dictionary id,
 * caption and OPONY column, and each step indexes that table by the enum. LoadTyreDictionaries
 * fills the six dictionary lists. BuildTyreQuery turns the chosen criteria into a parameterised
 * statement, and RunTyreQuery runs it for the number and name. MatchOffer then keeps the rows the
 * offer holds, and SortAvailableFirst reorders them once availability is known.
 */
#include "core/tyres/tyre_search.h"

#include <algorithm>
#include <exception>

#include "core/catalogue/sqlite_db.h"
#include "core/connection/lenient_json.h"
#include "platform/translate.h"

namespace zunar::tyres {
namespace {

using catalogue::SqliteDatabase;
using catalogue::SqliteStatement;
using connection::Trim;

// The entries must stay in the enum's order: both ListInfo and the loops index this table by
// TyreList.
constexpr std::array<TTyreListInfo, kTyreListCount> kLists = {{
    {"OPSZE", "Szerokość", "szerokosc"},
    {"OPPRO", "Profil", "profil"},
    {"OPSRE", "Średnica", "srednica"},
    {"OPTYP", "Typ", "typ"},
    {"OPINO", "Nośność", "nosnosc"},
    {"OPIPO", "Prędkosć", "predkosc"},
    {"SEZON", "Sezon", "sezon"},
}};

// Finds a column by its lower-cased name, giving -1 when it is absent.
int ColumnIndex(const SqliteStatement& st, const char* name) {
  for (int i = 0; i < st.ColumnCount(); ++i) {
    std::string column = st.ColumnName(i);
    std::transform(column.begin(), column.end(), column.begin(), [](unsigned char c) { return std::tolower(c); });
    if (column == name) return i;
  }
  return -1;
}

// The first character of a season value (a UTF-8 lead byte and its continuation bytes).
std::string FirstCharacter(const std::string& text) {
  // "Zima" gives "Z", while a leading two-byte character gives both of its bytes, so a season name
  // and its code search alike.
  if (text.empty()) return text;
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

}  // namespace

const TTyreListInfo& ListInfo(TyreList list) { return kLists[list]; }

TTyreDictionaries LoadTyreDictionaries(const std::filesystem::path& database) {
  TTyreDictionaries out;
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    SqliteStatement st = db.Prepare("SELECT value FROM DIC WHERE dicid=?;");
    // Only the six dictionaries are read; the season list is fixed and is not stored in DIC.
    for (int list = 0; list < SEZON; ++list) {
      // The statement is reset before rebinding, so each dictionary runs it afresh.
      st.Reset();
      st.Bind(1, std::string(kLists[list].name));
      while (st.Step()) out[list].push_back(st.Text(0));
    }
  } catch (const std::exception&) {
    // Any failure empties every list, including the ones already read.
    out = {};
  }
  return out;
}

std::string SeasonName(const std::string& code) {
  for (std::size_t i = 0; i < kSeasonCodes.size(); ++i) {
    // The code is trimmed before each comparison; no match gives an empty name.
    if (Trim(code) == kSeasonCodes[i]) return platform::translate("TFormOpony", kSeasonNames[i]);
  }
  return {};
}

bool SearchEnabled(const TTyreCriteria& criteria) {
  // For example, width, profile and diameter chosen gives three values and enables the search; two
  // values do not.
  return std::count_if(criteria.begin(), criteria.end(), [](const auto& v) { return v.has_value(); }) > 2;
}

// Width "205", profile "55" and season "Zima" give "SELECT * FROM OPONY WHERE  trim(szerokosc) =?
// AND trim(profil) =? AND trim(sezon) =?;" with the values "205", "55" and "Z".
TTyreQuery BuildTyreQuery(const TTyreCriteria& criteria) {
  TTyreQuery q;
  std::string condition, shown;
  for (int list = 0; list < kTyreListCount; ++list) {
    if (!criteria[list]) continue;
    std::string value = Trim(*criteria[list]);
    if (list == SEZON) value = FirstCharacter(value);
    if (!condition.empty()) {
      condition += " AND";
      shown += " AND";
    }
    const std::string part = std::string(" trim(") + kLists[list].column + ") =";
    condition += part + "?";
    // Only the shown text carries quoted values; the executed statement binds them.
    shown += part + catalogue::SqlQuote(value);
    q.values.push_back(std::move(value));
  }
  q.sql = "SELECT * FROM OPONY WHERE " + condition + ";";
  q.shown = "SELECT * FROM OPONY WHERE " + shown + ";";
  return q;
}

std::vector<TTyreRow> RunTyreQuery(const std::filesystem::path& database, const TTyreQuery& query) {
  std::vector<TTyreRow> rows;
  // With no criteria the statement would read "WHERE ;", so nothing is opened and no rows are
  // returned.
  if (query.values.empty()) return rows;
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    SqliteStatement st = db.Prepare(query.sql);
    for (std::size_t i = 0; i < query.values.size(); ++i) st.Bind(static_cast<int>(i + 1), query.values[i]);
    const int towar = ColumnIndex(st, "towar");
    const int nazwa = ColumnIndex(st, "nazwa");
    // Without a towar column there is nothing to match, so no rows are returned; a missing nazwa
    // column only leaves the names empty.
    if (towar < 0) return rows;
    while (st.Step()) rows.push_back({st.Text(towar), nazwa >= 0 ? st.Text(nazwa) : std::string()});
  } catch (const std::exception&) {
    rows.clear();
  }
  return rows;
}

std::vector<TTyreHit> MatchOffer(const std::vector<TTyreRow>& rows, const OfferLookup& lookup) {
  std::vector<TTyreHit> hits;
  for (const TTyreRow& r : rows) {
    // An empty lookup treats every row as missing from the offer.
    const auto offer = lookup ? lookup(r.towar) : nullptr;
    if (!offer) continue;
    TTyreHit hit;
    hit.numer = r.towar;
    hit.symbol = offer->SYMBOLUTF;
    const std::string own = Trim(r.nazwa);
    // A blank tyre name falls back on the offer's name.
    hit.name = own.empty() ? offer->NAZWAUTF : own;
    hit.net = offer->k_netto;
    hit.gross = offer->VAT > 0 ? hit.net + offer->VAT / 100 * hit.net : hit.net;
    hits.push_back(std::move(hit));
  }
  return hits;
}

void SortAvailableFirst(std::vector<TTyreHit>& hits) {
  // A stable partition keeps each block in the order MatchOffer gave.
  std::stable_partition(hits.begin(), hits.end(), [](const TTyreHit& h) { return h.available; });
}

}  // namespace zunar::tyres
