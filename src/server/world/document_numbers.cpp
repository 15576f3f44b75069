/*
 * Hands out document keys and printed numbers from named rows of the counters table; each row is
 * created on first use and incremented in place.
 */
#include "server/world/document_numbers.h"

namespace zunar::server {
namespace {

int64_t NextCounter(SqliteDb& db, const std::string& name, int64_t first) {
  // Seeding first - 1 makes the first increment return first: for "unidok", 4000000 is stored and
  // 4000001 is returned. A counter that already exists is left alone.
  SqliteStatement ins(db, "INSERT OR IGNORE INTO counters(name, value) VALUES(?, ?)");
  ins.Bind(1, name).Bind(2, first - 1);
  ins.Run();
  SqliteStatement upd(db, "UPDATE counters SET value = value + 1 WHERE name = ? RETURNING value");
  upd.Bind(1, name);
  if (!upd.Step()) throw SqliteError("counter " + name + " missing");
  int64_t value = upd.Int(0);
  upd.Run();
  return value;
}

}  // namespace

std::string NextUnidok(SqliteDb& db) {
  // Documents the ERP imported carry its own keys, which the counter steps over.
  SqliteStatement taken(db, "SELECT 1 FROM documents WHERE unidok = ?");
  while (true) {
    std::string unidok = std::to_string(NextCounter(db, "unidok", 4000001));
    taken.Bind(1, unidok);
    const bool used = taken.Step();
    taken.Reset();
    if (!used) return unidok;
  }
}

std::string NextDocumentNumber(SqliteDb& db, const std::string& prefix, const std::string& date) {
  std::string year = date.substr(0, 4);
  // Prefix "FV" with a date beginning with year Y uses the counter "FV/Y", so each year's series
  // starts again at 1.
  return prefix + "/" + std::to_string(NextCounter(db, prefix + "/" + year, 1)) + "/" + year;
}

}  // namespace zunar::server
