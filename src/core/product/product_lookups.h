// What the information panel and the order dialog look up in the local catalogue besides the
// offer record: group and warehouse names, the further symbols of nsoryg.dbf and the vehicle links
// of tervin.db3.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zunar::product {

// A further symbol of a product, as stored (single-byte text, SYMBOL still enciphered).
struct TOriginalSymbol {
  std::string symbol;
  std::string id;
};

class TProductLookups {
 public:
  virtual ~TProductLookups() = default;
  // NAZWA of the group with this SYMBOL in ngrtow.dbf (single-byte text), or nullopt.
  virtual std::optional<std::string> GroupName(const std::string& symbol) = 0;
  // NAZWA of the warehouse with this SYM in nmg.dbf (single-byte text), or nullopt.
  virtual std::optional<std::string> WarehouseName(const std::string& code) = 0;
  // The records of nsoryg.dbf for the product, in index order.
  virtual std::vector<TOriginalSymbol> OriginalSymbols(const std::string& numer) = 0;
  // The answer of `VehicleLinkCountSql(numer)`; nullopt when the database cannot be asked.
  virtual std::optional<std::int64_t> VehicleLinkCount(const std::string& numer) = 0;
};

// "select count(*) from towmod where towmod.towar = " + the quoted number + " limit 1"; the number
// is quoted as an SQL text (apostrophes doubled).
std::string VehicleLinkCountSql(const std::string& numer);

// A lookup without a catalogue: nothing is found.
class TNoLookups : public TProductLookups {
 public:
  std::optional<std::string> GroupName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> WarehouseName(const std::string&) override { return std::nullopt; }
  std::vector<TOriginalSymbol> OriginalSymbols(const std::string&) override { return {}; }
  std::optional<std::int64_t> VehicleLinkCount(const std::string&) override { return std::nullopt; }
};

}  // namespace zunar::product
