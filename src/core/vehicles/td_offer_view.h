// A private view of the offer for the TecDoc lists: noferta.dbf of the catalogue folder with its
// index, searched on the tag "TECDOC" (TECIDD + "_" + TECNUM). Each worker opens its own view, so
// it never shares a cursor with the offer grid.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/catalogue/offer_row.h"

namespace zunar::catalogue {
class DbfTable;
class MdxFile;
class OfferRowModel;
}  // namespace zunar::catalogue

namespace zunar::vehicles {

// The key of the offer's "TECDOC" tag: supplier number padded with blanks to 3, "_", article
// number padded to 25 (longer values are not cut).
std::string OfferLookupKey(const std::string& dlnr, const std::string& artnr);

class TdOfferView {
 public:
  // Opens dbdir/noferta.dbf with the field key; an unreadable offer gives a view that finds nothing.
  TdOfferView(const std::filesystem::path& dbdir, const std::string& fieldKey);
  ~TdOfferView();

  // The product whose TECDOC key equals OfferLookupKey(dlnr, artnr) exactly.
  std::optional<catalogue::OfferRow> Find(const std::string& dlnr, const std::string& artnr);
  // The product with this NUMER, exactly (nullptr when the offer lacks it).
  std::shared_ptr<const catalogue::OfferRow> RecordOfNumer(const std::string& numer);

 private:
  std::unique_ptr<catalogue::DbfTable> table_;
  std::unique_ptr<catalogue::MdxFile> index_;
  std::unique_ptr<catalogue::OfferRowModel> rows_;
};

}  // namespace zunar::vehicles
