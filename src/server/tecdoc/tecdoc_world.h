// The demo TecDoc world: suppliers, articles, criteria, OE/EAN/trade numbers, supersessions,
// sets, pictures and documents, the category tree with its part kinds, vehicles (makes, models,
// types with engine data) and the linkage of articles to vehicles.
//
// It is derived from the catalogue source so that the two agree: every product with a TecDoc
// supplier number (`tecidd`, not letters only) and article number (`tecnum`) is an article of
// that supplier; its part kind comes from its name; its vehicles from the catalogue's vehicle
// links (or, without links, a stable choice of models); its OE numbers from the product's
// further symbols. Each supplier also gets articles the wholesaler does not stock, numbered in
// the style of its stocked ones. The catalogue's vehicle tree becomes TecDoc's passenger cars
// (truck makes go to trucks); built-in vehicles fill a kind the catalogue leaves empty.
//
// Written to DIR/tecdoc/tecdoc.db3 (SQLite; replaced atomically). The same source always gives
// the same file contents.
#pragma once

#include <filesystem>

#include "core/catalogue/source_data.h"

namespace zunar::server {

void WriteTecdocWorld(const zunar::catalogue::CatalogueSource& source, const std::filesystem::path& dir);

// DIR/tecdoc/tecdoc.db3
std::filesystem::path TecdocDatabasePath(const std::filesystem::path& dir);

}  // namespace zunar::server
