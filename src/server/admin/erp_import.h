// `zunar-server import DIR prices|stock FILE`: the ERP's prices and stock, from CSV files
// (erp_csv.h), while the server serves.
//
//   prices.csv   numer, cena          the catalogue net price in PLN of each product listed
//   stock.csv    numer, mg, ilosc     the quantity of a product in a warehouse
//
// Products and warehouses not listed keep what they have. All or nothing: every row is checked
// first (a known product and warehouse, a number that is not negative, no row listed twice) and
// the first fault refuses the whole file with its file, line and column, leaving the world as it
// was. The rows are then written into a staged copy of the table and swapped in (staged_tables.h),
// so that orders wait for moments only, whatever the file's size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace zunar::server {

// Each returns the number of rows taken; throws ErpCsvError for a bad file and std::runtime_error
// for a world that cannot be read or written.
std::size_t ImportPrices(const std::filesystem::path& worldDir, const std::filesystem::path& file, std::ostream& log);
std::size_t ImportStock(const std::filesystem::path& worldDir, const std::filesystem::path& file, std::ostream& log);

}  // namespace zunar::server
