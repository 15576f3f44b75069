// What customers sent, noted for the ERP in the same transaction that stores it: a confirmed
// order (its document key) or a filed complaint (its row). The outbox's stamps grow in commit
// order, so an export that hands out the entries after a stamp hands each out once.
#pragma once

#include "server/world/sqlite_db.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zunar::server {

inline constexpr const char* kOutboxOrder = "order";
inline constexpr const char* kOutboxComplaint = "complaint";

void NoteForErp(SqliteDb& db, const char* kind, const std::string& ref);

struct OutboxEntry {
  std::int64_t stamp = 0;
  std::string ref;
};

// The entries of `kind` after `since`, in stamp order.
std::vector<OutboxEntry> OutboxAfter(SqliteDb& db, const char* kind, std::int64_t since);

}  // namespace zunar::server
