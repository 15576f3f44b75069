// The history of looked-up vehicles: one row per vehicle in the table td_cars_hst of
// "db/history.db3" (id = kind.make.model.type, json = the vehicle record). A vehicle is stored
// once however often it is used; nothing is ever removed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/wire_json.h"

namespace zunar::vehicles {

struct TdVehicleRecord {
  int CarTypeIndex = 0;
  std::string marka, model, typ;  // TecDoc keys
  std::string opis;               // make entry // model entry // type entry (UTF-8)

  // "CarTypeIndex.marka.model.typ"
  std::string Id() const;
  app::Json ToJson() const;
  // Members missing or of the wrong kind read as 0 / "".
  static TdVehicleRecord FromJson(const app::Json& json);
};

struct TdHistoryEntry {
  std::string opis;
  std::string json;  // the stored record text
};

// The nine parts of "opis": make, model name, model period, type name, type period, capacity, kW,
// KM, engine (missing parts read as "").
std::vector<std::string> HistoryParts(const std::string& opis);

class TdHistoryFile {
 public:
  explicit TdHistoryFile(std::filesystem::path file) : file_(std::move(file)) {}

  // Creates the file and table when missing; stores the record unless its id is there already.
  // False when the file cannot be written.
  bool Store(const TdVehicleRecord& record) const;
  // Every row in table order; empty when the file is missing or unreadable.
  std::vector<TdHistoryEntry> Load() const;
  bool Exists() const;

 private:
  std::filesystem::path file_;
};

}  // namespace zunar::vehicles
