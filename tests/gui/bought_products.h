// Which products the GUI tests pick from the reference server's world.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/sqlite_db.h"

namespace zunar::guitest {

// Products on the customer's invoices and receipts: a complaint lists the documents that hold them.
inline std::vector<std::string> BoughtProducts(const std::filesystem::path& world, const std::string& klient) {
  catalogue::SqliteDatabase db(world / "world.db3", catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT DISTINCT p.unitow FROM documents d JOIN positions p ON p.unidok = d.unidok "
      "WHERE d.klient = ? AND d.rodzaj IN ('FAK', 'ASY') ORDER BY p.unitow LIMIT 20");
  st.Bind(1, klient);
  std::vector<std::string> products;
  while (st.Step()) products.push_back(st.Text(0));
  return products;
}

}  // namespace zunar::guitest
