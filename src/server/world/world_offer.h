// The offer as the server prices and stocks it, made from the same source data as the catalogue
// files a client installs: products with their prices, stock per warehouse, a supplier's stock,
// replacements, the group tree and the vehicle links. Whatever the client finds in its catalogue
// under a product number, the server answers for the same product.
#pragma once

#include "server/world/sqlite_db.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zunar::catalogue {
struct CatalogueSource;
}

namespace zunar::server {

// A stable number per seed and text (a product number, a warehouse, a setting's name).
std::uint64_t SeededHash(std::uint64_t seed, const std::string& text);

// Adds (or overwrites) the offer of `source` in the world's tables, in the caller's transaction.
// A demo world's stock, supplier stock, multiples and deposits are made from `demoSeed`; without
// one (the wholesaler's own offer) the stock is the source's, multiples are 1 and there are no
// deposits.
void WriteWorldOffer(SqliteDb& db, const catalogue::CatalogueSource& source, std::optional<std::uint64_t> demoSeed);

// Writes the offer of `source` beside the world's (staged tables, brief transactions) and puts it
// in place of the old one in one short transaction, with `alongside` (the manifest of the files
// that go with it) in the same transaction: orders placed meanwhile wait for moments, not for the
// whole write. Runs outside any transaction of the caller. A demo world's stock comes from
// `demoSeed` as in WriteWorldOffer. Documents keep their positions as they were written (symbol and
// name are copied into them).
void ReplaceWorldOffer(SqliteDb& db, const catalogue::CatalogueSource& source, std::optional<std::uint64_t> demoSeed,
                       const std::function<void()>& alongside = {});

}  // namespace zunar::server
