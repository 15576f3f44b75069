// Helpers of the product tests: look-ups from maps, and the body lines of a page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/product/product_lookups.h"
#include "core/views/html_page.h"

namespace zunar::product {

class MapLookups : public TProductLookups {
 public:
  std::map<std::string, std::string> groups, warehouses;  // single-byte names
  std::map<std::string, std::vector<TOriginalSymbol>> symbols;
  std::map<std::string, std::int64_t> vehicleLinks;
  std::vector<std::string> asked;  // numbers whose vehicle links were asked for

  std::optional<std::string> GroupName(const std::string& s) override { return Find(groups, s); }
  std::optional<std::string> WarehouseName(const std::string& c) override { return Find(warehouses, c); }
  std::vector<TOriginalSymbol> OriginalSymbols(const std::string& n) override {
    const auto it = symbols.find(n);
    return it == symbols.end() ? std::vector<TOriginalSymbol>{} : it->second;
  }
  std::optional<std::int64_t> VehicleLinkCount(const std::string& n) override {
    asked.push_back(n);
    const auto it = vehicleLinks.find(n);
    return it == vehicleLinks.end() ? 0 : it->second;
  }

 private:
  static std::optional<std::string> Find(const std::map<std::string, std::string>& m, const std::string& k) {
    const auto it = m.find(k);
    if (it == m.end()) return std::nullopt;
    return it->second;
  }
};

// The lines between "</HEAD><BODY>" and "</BODY></HTML>".
inline std::vector<std::string> BodyLines(const views::THTmlPage& page) {
  std::vector<std::string> body = page.fbody;
  if (!body.empty() && body.front() == "</HEAD><BODY>") body.erase(body.begin());
  return body;
}

// The style lines of the page.
inline std::vector<std::string> StyleLines(const views::THTmlPage& page) { return page.fstyle; }

}  // namespace zunar::product
