// The tables of the server's world database (world.db3 in the world folder).
//
//   settings        key/value: catalogue key ("xorstr"), photo service credentials, EUR rate, seed
//   customers       one row per trade customer: the salted hash of its password digest (see
//                   password_digest.h) and every account switch
//   warehouses      the wholesaler's warehouses (code, name)
//   products        the offer as the server prices it: catalogue net price in PLN, VAT, unit,
//                   order multiple, returnable deposit, description
//   stock           quantity per product and warehouse
//   external_stock  a supplier's stock offered for some products
//   replacements    product -> replacing product
//   groups, parent_groups, vehicle_links   the product-group tree and the vehicle links
//   documents       basket documents (rodzaj "ZAM" order, "REZN" new reservation), reservations
//                   ("REZ"), delivery notes ("ASY") and invoices ("FAK")
//   positions       the positions of every document
//   settlements     open settlements per customer and currency
//   complaints      filed complaints with the whole form
//   sessions        no longer written (order sessions are kept in memory, order_sessions.h); kept
//                   so that worlds of either age open
//   counters        document numbering
//   update_files    the catalogue files offered through the update manifest
//   outbox          confirmed orders and filed complaints in commit order, for `export`
//   invoice_pdfs    electronic invoices as the ERP made them (`import ... documents`); invoices
//                   without one get a PDF drawn from their positions
#pragma once

#include "server/world/sqlite_db.h"

#include <filesystem>

namespace zunar::server {

// DIR/world.db3; throws std::runtime_error when the folder holds no world.
std::filesystem::path ExistingWorldDatabase(const std::filesystem::path& worldDir);

void CreateWorldSchema(SqliteDb& db);

// Brings a world made by an older server up to date: bare password digests become salted hashes,
// the ERP's tables are added.
void UpgradeWorldSchema(SqliteDb& db);

// The database files readable and writable by the owner only: they hold the password hashes, the
// catalogue key and the photo service's password.
void RestrictWorldFiles(const std::filesystem::path& dbFile);

}  // namespace zunar::server
