// The demo customers' history: invoices (most with an electronic form), delivery notes,
// reservations, an open basket, settlements in PLN and EUR, and complaints in every state. Dates
// lie in the months before the day the world is made, so every list of the client has content.
#pragma once

#include "server/world/customer_account.h"
#include "server/world/sqlite_db.h"

#include <cstdint>
#include <vector>

namespace zunar::server {

// Needs the products, stock and settings of the world already written.
void WriteDemoDocuments(SqliteDb& db, const std::vector<CustomerAccount>& customers, uint64_t seed);

}  // namespace zunar::server
