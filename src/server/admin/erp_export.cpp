/*
 * Lists what customers sent, for the ERP: OutboxAfter gives the outbox entries of one kind after
 * `since`, each becomes a JSON object from its document or complaint row, and each is written as
 * one line with "id" and "stamp" first. The whole listing reads one ReadSnapshot, and the result
 * carries the count written and the stamp to pass next time.
 */
#include "server/admin/erp_export.h"

#include "server/world/document_store.h"
#include "server/world/erp_outbox.h"
#include "server/world/read_snapshot.h"
#include "server/world/sqlite_db.h"
#include "server/world/world_schema.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace zunar::server {
namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> OrderLine(SqliteDb& db, const std::string& unidok) {
  auto doc = DocumentByKey(db, unidok);
  if (!doc) return std::nullopt;
  Json pozycje = Json::array();
  for (const auto& p : LoadPositions(db, unidok)) {
    pozycje.push_back({{"towar", p.unitow}, {"symbol", p.symbol}, {"nazwa", p.nazwa}, {"ilosc", p.ilosc},
                       {"iloscbl", p.iloscbl}, {"netto", p.netto}, {"brutto", p.brutto}, {"vat", p.vat},
                       {"typdok", p.typdok}});
  }
  return Json{{"id", doc->unidok}, {"klient", doc->klient}, {"numer", doc->numer}, {"mg", doc->mg},
              {"data", doc->data}, {"waluta", doc->waluta}, {"komentarz", doc->komentarz}, {"opis", doc->opis},
              {"pozycje", pozycje}};
}

std::optional<Json> ComplaintLine(SqliteDb& db, const std::string& id) {
  SqliteStatement st(db,
                     "SELECT numer, klient, mg, data, towar, symbol, nazwa, ilosc, netto, brutto, status, unidok, "
                     "dokument, formularz FROM complaints WHERE id = ?");
  st.Bind(1, id);
  if (!st.Step()) return std::nullopt;
  // Parsed without exceptions, so a stored form that is not valid JSON, or not an object, goes out
  // as {}.
  Json form = Json::parse(st.Text(13), nullptr, false);
  if (!form.is_object()) form = Json::object();
  // Both "id" and "numer" come from the complaint's numer column.
  return Json{{"id", st.Text(0)},     {"klient", st.Text(1)},   {"numer", st.Text(0)},
              {"mg", st.Text(2)},     {"data", st.Text(3)},     {"towar", st.Text(4)},
              {"symbol", st.Text(5)}, {"nazwa", st.Text(6)},    {"ilosc", st.Text(7)},
              {"netto", st.Double(8)}, {"brutto", st.Double(9)}, {"status", st.Text(10)},
              {"unidok", st.Text(11)}, {"dokument", st.Text(12)}, {"formularz", form}};
}

}  // namespace

ErpExport ExportForErp(const std::filesystem::path& worldDir, const std::string& kind, std::int64_t since,
                       std::ostream& out) {
  const char* outboxKind = kind == "orders" ? kOutboxOrder : kind == "complaints" ? kOutboxComplaint : nullptr;
  if (!outboxKind) throw std::runtime_error("export orders or complaints, not " + kind);
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  UpgradeWorldSchema(db);
  ErpExport result;
  result.lastStamp = since;
  ReadSnapshot snapshot(db);
  for (const OutboxEntry& e : OutboxAfter(db, outboxKind, since)) {
    auto line = outboxKind == kOutboxOrder ? OrderLine(db, e.ref) : ComplaintLine(db, e.ref);
    // The stamp advances even for an entry skipped below, so the next export does not meet it
    // again.
    result.lastStamp = e.stamp;
    if (!line) continue;  // gone since (nothing a customer can remove once sent, but never a crash)
    // ordered_json keeps insertion order, so "id" then "stamp" lead and the loop appends the
    // line's other keys after them.
    Json entry = {{"id", (*line)["id"]}, {"stamp", e.stamp}};
    for (auto it = line->begin(); it != line->end(); ++it)
      if (it.key() != "id") entry[it.key()] = it.value();
    // Compact one-line output; the replace handler writes bytes that are not valid UTF-8 as U+FFFD
    // instead of throwing.
    out << entry.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    ++result.count;
  }
  out.flush();
  // Checked after the flush so a write that failed late is still caught.
  if (!out) throw std::runtime_error("cannot write the export");
  return result;
}

}  // namespace zunar::server
