#include "server/world/world_settings.h"

namespace zunar::server {

void PutSetting(SqliteDb& db, const std::string& key, const std::string& value) {
  SqliteStatement st(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)");
  st.Bind(1, key).Bind(2, value);
  st.Run();
}

std::string GetSetting(SqliteDb& db, const std::string& key) {
  SqliteStatement st(db, "SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

}  // namespace zunar::server
