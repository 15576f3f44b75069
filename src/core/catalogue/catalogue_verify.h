// Checks a catalogue folder the way the client will read it: every table's header and layout,
// every index tag (in key order, every record exactly once, each key matching its record), the
// prices (each CKAT deciphers to a number) and the tables and columns of tervin.db3.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/catalogue_layout.h"

namespace zunar::catalogue {

struct VerifyReport {
  std::vector<std::string> problems;  // one line each
  std::vector<std::string> facts;     // what was checked ("noferta.dbf: 1000 records, 5 tags")
  bool Ok() const { return problems.empty(); }
};

// How an open table differs from the layout the client expects (fields, types, widths).
std::vector<std::string> LayoutProblems(const DbfTable& table, const CatalogueTable& layout);

VerifyReport VerifyCatalogue(const std::filesystem::path& dbdir, const std::string& key);

}  // namespace zunar::catalogue
