/*
 * Opens a private copy of the offer table and its index, then looks products up either by the
 * TECDOC key (built from the supplier and article numbers) or by NUMER. Any failure while opening
 * leaves rows_ empty. Both lookups then return nothing instead of throwing.
 */
#include "core/vehicles/td_offer_view.h"

#include <exception>

#include "core/app/debug_log.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/mdx_file.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/value_routines.h"

namespace zunar::vehicles {

std::string OfferLookupKey(const std::string& dlnr, const std::string& artnr) {
  return catalogue::spaceR(dlnr, 3) + "_" + catalogue::spaceR(artnr, 25);
}

TdOfferView::TdOfferView(const std::filesystem::path& dbdir, const std::string& fieldKey) {
  try {
    const std::filesystem::path offer = dbdir / catalogue::kOfferTable;
    table_ = std::make_unique<catalogue::DbfTable>(offer, fieldKey);
    index_ = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(offer), false);
    rows_ = std::make_unique<catalogue::OfferRowModel>(*table_, *index_, 16);
    // Without the "TECDOC" tag no key lookup can work, so the view is disabled in the same way as
    // after an exception.
    if (!rows_->SetActiveTag("TECDOC")) rows_.reset();
  } catch (const std::exception& e) {
    app::debug(std::string("TECDOC: ") + e.what());
    rows_.reset();
  }
}

TdOfferView::~TdOfferView() = default;

std::optional<catalogue::OfferRow> TdOfferView::Find(const std::string& dlnr, const std::string& artnr) {
  if (!rows_ || dlnr.empty() || artnr.empty()) return std::nullopt;
  const std::string key = OfferLookupKey(dlnr, artnr);
  // The seek stops at the first key not less than the one asked for, which may belong to a
  // different article. The comparison below turns this into an exact match.
  auto hit = rows_->SeekAtLeast(key);
  if (!hit || !hit->record) return std::nullopt;
  const catalogue::OfferRow& row = *hit->record;
  if (OfferLookupKey(row.TECIDD, row.TECNUM) != key) return std::nullopt;
  return row;
}

std::shared_ptr<const catalogue::OfferRow> TdOfferView::RecordOfNumer(const std::string& numer) {
  if (!rows_ || numer.empty()) return nullptr;
  return rows_->RecordOfNumer(numer);
}

}  // namespace zunar::vehicles
