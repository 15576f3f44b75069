// The pages of the item window (one TecDoc article): the left page with names, the offer's prices
// and stock and the picture and document buttons; the right pages "Informacje", "Numery OES",
// "Numery handlowe", "Zastosowania" and the models of one make. Also where a picture or document
// comes from and where it is stored.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/product/panel_account.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/vehicles/td_online_table.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

struct TdItemArticle {
  std::string artnr, dlnr, nazwa, producent;  // UTF-8
};

// The left page. `answer` is the stored "/DOS2/" answer when the article is in the offer (else
// nullptr); `pictures` the pictures table when it has rows.
views::THTmlPage BuildItemLeftPage(const TdItemArticle& article, const product::TProductInfo* answer,
                                   const product::TPanelAccount& account, product::TProductLookups& lookups,
                                   const TTDOnLineTable* pictures, const views::ColorRoles& roles);

// Whether a pictures-table type is a picture ("1..." or "3...") rather than a document.
bool TdIsPicture(const std::string& type);

// base + folder ("jpg"/"bmp" + supplier padded to 4 digits for pictures of type 3/1, "pdf" + it
// for documents) + "/" + file + ".jpg" or ".pdf"; the file name is encoded as a path value.
std::string TdMediaUrl(const std::string& base, const std::string& type, const std::string& dlnr,
                       const std::string& file);

// Where a downloaded picture or document is stored: tempDir + a name made of the file name with
// every character other than letters, digits, "-" and "_" replaced by "_", + ".jpg" or ".pdf".
// Always directly inside tempDir.
std::filesystem::path TdMediaLocalPath(const std::filesystem::path& tempDir, const std::string& file, bool picture);

struct TdItemInfoTables {
  TTDOnLineTable ean, package, supersend, zestaw, wzestaw, kryteria;
  std::optional<TTDOnLineTable> vehicleKryteria;  // when a vehicle type is set
  // Whether the service failed any of them.
  bool AnyUnavailable() const {
    return ean.Unavailable() || package.Unavailable() || supersend.Unavailable() || zestaw.Unavailable() ||
           wzestaw.Unavailable() || kryteria.Unavailable() || (vehicleKryteria && vehicleKryteria->Unavailable());
  }
};
// The offer number of a set element, when the offer holds it.
using TdSetElementFind = std::function<std::optional<std::string>(const std::string& artnr)>;

views::THTmlPage BuildItemInfoPage(TdItemInfoTables& tables, const TdSetElementFind& find,
                                   const views::ColorRoles& roles);
views::THTmlPage BuildItemOePage(TTDOnLineTable& table, const views::ColorRoles& roles);
views::THTmlPage BuildItemTradePage(TTDOnLineTable& table, const views::ColorRoles& roles);
views::THTmlPage BuildItemMakesPage(TTDOnLineTable& table, const std::string& dlnr, const std::string& artnr,
                                    const views::ColorRoles& roles);
views::THTmlPage BuildItemModelsPage(TTDOnLineTable& table, const views::ColorRoles& roles);

// "2004.05" or "2004.05-2010.12" from two YYYYMM dates.
std::string TdModelPeriod(const std::string& from, const std::string& to);

}  // namespace zunar::vehicles
