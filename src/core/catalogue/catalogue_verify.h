// Checks a catalogue folder the way the client will read it: every table's header and layout,
// every index tag (in key order, every record exactly once, each key matching its record), the
// prices (each CKAT deciphers to a number) and the tables and columns of tervin.db3.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zunar::catalogue {

struct VerifyReport {
  std::vector<std::string> problems;  // one line each
  std::vector<std::string> facts;     // what was checked ("noferta.dbf: 1000 records, 5 tags")
  bool Ok() const { return problems.empty(); }
};

VerifyReport VerifyCatalogue(const std::filesystem::path& dbdir, const std::string& key);

}  // namespace zunar::catalogue
