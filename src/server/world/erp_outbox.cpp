#include "server/world/erp_outbox.h"

namespace zunar::server {

void NoteForErp(SqliteDb& db, const char* kind, const std::string& ref) {
  SqliteStatement st = db.Cached("INSERT INTO outbox(kind, ref) VALUES(?, ?)");
  st.Bind(1, kind).Bind(2, ref);
  st.Run();
}

}  // namespace zunar::server
