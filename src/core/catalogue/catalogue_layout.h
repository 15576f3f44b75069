// The catalogue files of the `db` folder: the five tables with their field layouts and index tags,
// the group filter's temp.baz, and the SQLite database.
#pragma once

#include <string>
#include <vector>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"

namespace zunar::catalogue {

inline constexpr const char* kOfferTable = "noferta.dbf";
inline constexpr const char* kSymbolTable = "nsoryg.dbf";
inline constexpr const char* kWarehouseTable = "nmg.dbf";
inline constexpr const char* kGroupTable = "ngrtow.dbf";
inline constexpr const char* kReplacementTable = "nzamie.dbf";
inline constexpr const char* kFilterTable = "temp.baz";
inline constexpr const char* kCatalogueDatabase = "tervin.db3";

// One table of the catalogue: file name, fields in file order, index tags in creation order.
struct CatalogueTable {
  std::string file;
  std::vector<DbfField> fields;
  std::vector<TagDefinition> tags;
};

// noferta.dbf (and temp.baz, which has the same layout and tags).
const CatalogueTable& OfferTableLayout();
const CatalogueTable& SymbolTableLayout();
const CatalogueTable& WarehouseTableLayout();
const CatalogueTable& GroupTableLayout();
const CatalogueTable& ReplacementTableLayout();

// The five indexed tables in the order the index rebuild processes them: noferta, nzamie, nsoryg,
// ngrtow, nmg.
const std::vector<const CatalogueTable*>& IndexedTables();

}  // namespace zunar::catalogue
