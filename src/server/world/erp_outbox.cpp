/*
 * Appends (kind, ref) rows to outbox and reads them back by kind and stamp.
 */
#include "server/world/erp_outbox.h"

namespace zunar::server {

void NoteForErp(SqliteDb& db, const char* kind, const std::string& ref) {
  SqliteStatement st = db.Cached("INSERT INTO outbox(kind, ref) VALUES(?, ?)");
  st.Bind(1, kind).Bind(2, ref);
  st.Run();
}

std::vector<OutboxEntry> OutboxAfter(SqliteDb& db, const char* kind, std::int64_t since) {
  // Strictly after since, so passing the last stamp already handed out returns only newer entries.
  SqliteStatement st(db, "SELECT stamp, ref FROM outbox WHERE kind = ? AND stamp > ? ORDER BY stamp");
  st.Bind(1, kind).Bind(2, since);
  std::vector<OutboxEntry> entries;
  while (st.Step()) entries.push_back({st.Int(0), st.Text(1)});
  return entries;
}

}  // namespace zunar::server
