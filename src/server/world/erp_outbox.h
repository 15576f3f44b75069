// What customers sent, noted for the ERP in the same transaction that stores it: a confirmed
// order (its document key) or a filed complaint (its row). The outbox's stamps grow in commit
// order, so an export that hands out the entries after a stamp hands each out once.
#pragma once

#include "server/world/sqlite_db.h"

#include <cstdint>
#include <string>

namespace zunar::server {

inline constexpr const char* kOutboxOrder = "order";
inline constexpr const char* kOutboxComplaint = "complaint";

void NoteForErp(SqliteDb& db, const char* kind, const std::string& ref);

}  // namespace zunar::server
