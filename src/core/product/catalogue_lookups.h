// TCatalogueLookups: the look-ups of the panel and the order dialog over the catalogue files of
// the `db` folder: ngrtow.dbf on its "SYMBOL" tag, nmg.dbf on "SYM", nsoryg.dbf on "NUMER", and
// the table towmod of tervin.db3 (opened read-only). A file that is missing or cannot be read
// finds nothing; the panel then shows bare codes.
//
// Used by one thread at a time (the panel builds its page on a worker while the main thread
// waits).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/product/product_lookups.h"

struct sqlite3;

namespace zunar::product {

class TCatalogueLookups : public TProductLookups {
 public:
  // `key` is the catalogue tables' scrambling key.
  TCatalogueLookups(const std::filesystem::path& dbdir, const std::string& key);
  ~TCatalogueLookups() override;

  std::optional<std::string> GroupName(const std::string& symbol) override;
  std::optional<std::string> WarehouseName(const std::string& code) override;
  std::vector<TOriginalSymbol> OriginalSymbols(const std::string& numer) override;
  std::optional<std::int64_t> VehicleLinkCount(const std::string& numer) override;

 private:
  struct Table;
  std::unique_ptr<Table> groups_, warehouses_, symbols_;
  sqlite3* db_ = nullptr;
};

}  // namespace zunar::product
