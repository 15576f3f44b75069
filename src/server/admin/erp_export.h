// `zunar-server export DIR orders|complaints [--since STAMP]`: what customers sent, for the ERP,
// as JSON lines (one UTF-8 JSON object per line) on `out`:
//
//   orders       each order a customer confirmed ("/WSTAWOK2/"): {"id": its unidok, "stamp",
//                "klient", "numer", "mg", "data", "waluta", "komentarz", "opis", "pozycje":
//                [{"towar", "symbol", "nazwa", "ilosc", "iloscbl", "netto", "brutto", "vat",
//                "typdok"}]}
//   complaints   each complaint filed ("/DODAJREKLAMACJE/"): {"id": its number, "stamp",
//                "klient", "numer", "mg", "data", "towar", "symbol", "nazwa", "ilosc", "netto",
//                "brutto", "status", "unidok", "dokument", "formularz": {the form}}
//
// "id" is the entry's lasting key. "stamp" numbers the entries in the order they were committed;
// an export lists those after STAMP (0: all), in that order, so the ERP that passes the last stamp
// it took to the next export takes each entry exactly once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace zunar::server {

struct ErpExport {
  std::size_t count = 0;
  std::int64_t lastStamp = 0;  // the stamp to pass next time (STAMP itself when nothing was new)
};

// `kind` is "orders" or "complaints". Throws std::runtime_error for a world that cannot be read.
ErpExport ExportForErp(const std::filesystem::path& worldDir, const std::string& kind, std::int64_t since,
                       std::ostream& out);

}  // namespace zunar::server
