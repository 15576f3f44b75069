// Numbering of documents: the key "unidok" that the client carries in its actions, and the
// printed document number "PREFIX/n/yyyy" (the electronic invoice's file name is made from it).
#pragma once

#include "server/world/sqlite_db.h"

#include <string>

namespace zunar::server {

// Next document key, ten digits at most.
std::string NextUnidok(SqliteDb& db);

// Next number of a document series for the year of `date` ("yyyymmdd"): "FV/17/2024".
std::string NextDocumentNumber(SqliteDb& db, const std::string& prefix, const std::string& date);

}  // namespace zunar::server
