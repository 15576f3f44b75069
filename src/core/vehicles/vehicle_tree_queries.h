// The vehicle lists of the vehicle tree and the applicability list, read from the local catalogue
// database (db/tervin.db3):
//
//   mmt     numer (key), numerp (parent key, "0" for makes), poziom ("0" make, "1" model, "2" type),
//           nazwa, and for types cyl, zaw, kw, km, ccm, kod
//   towmod  towar (offer NUMER), m1 (make key), m2 (model key), m3 (type key, blank: whole model)
//
// Every value reaches SQLite as a bound parameter. A database that cannot be opened or read gives
// an empty list (nothing throws).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zunar::vehicles {

// The key of the type list's first entry "* [Wszystkie typy modelu]": every type of the model.
inline constexpr const char* kAllTypesKey = "%%%%%";

// One entry of the make, model or type list (texts as stored, UTF-8).
struct TMmtEntry {
  std::string numer;
  std::string nazwa;
  std::string cyl, zaw, kw, km, ccm, kod;  // types only
};

std::vector<TMmtEntry> ReadMakes(const std::filesystem::path& database);
std::vector<TMmtEntry> ReadModels(const std::filesystem::path& database, const std::string& makeKey);
std::vector<TMmtEntry> ReadTypes(const std::filesystem::path& database, const std::string& modelKey);

// A type entry's text: nazwa, cyl, zaw, kw, km, ccm, kod joined with "//".
std::string TypeEntryText(const TMmtEntry& type);

// The vehicle code sent to the server: the three keys one after another without separator.
std::string VehicleCode(const std::string& makeKey, const std::string& modelKey, const std::string& typeKey);

// The applicability list of a product: first its links to whole models ("make  model "), then to
// types ("make  model type"). `log` receives the two statements as the debug window shows them
// ("pow_wl_model:" / "pow_wl_typ:" + statement with the number in quotes).
std::vector<std::string> ReadApplicability(const std::filesystem::path& database, const std::string& numer,
                                           std::vector<std::string>* log = nullptr);

}  // namespace zunar::vehicles
