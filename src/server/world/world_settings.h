// The world's settings table: one text value per key (catalogue key, photo login, versions, ...).
#pragma once

#include "server/world/sqlite_db.h"

#include <string>

namespace zunar::server {

void PutSetting(SqliteDb& db, const std::string& key, const std::string& value);

// The value of `key`, empty when it is not set.
std::string GetSetting(SqliteDb& db, const std::string& key);

}  // namespace zunar::server
