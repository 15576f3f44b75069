/*
 * Keeps looked-up vehicles in an SQLite table and reads them back. A record serialises to JSON and
 * is keyed by Id. Store opens the file with creation, makes the table, skips ids already present
 * and inserts the rest. Load opens the file read-only and rebuilds each row's description from the
 * stored JSON.
 */
#include "core/vehicles/td_history.h"

#include <exception>

#include "core/app/debug_log.h"
#include "core/catalogue/sqlite_db.h"

namespace zunar::vehicles {

namespace {

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS td_cars_hst ( id varchar(100) ,json varchar(1500));";

std::string TextMember(const app::Json& json, const char* name) {
  auto it = json.find(name);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string TdVehicleRecord::Id() const {
  return std::to_string(CarTypeIndex) + "." + marka + "." + model + "." + typ;
}

app::Json TdVehicleRecord::ToJson() const {
  app::Json json = app::Json::object();
  json["CarTypeIndex"] = CarTypeIndex;
  json["marka"] = marka;
  json["model"] = model;
  json["typ"] = typ;
  json["opis"] = opis;
  return json;
}

TdVehicleRecord TdVehicleRecord::FromJson(const app::Json& json) {
  TdVehicleRecord record;
  if (!json.is_object()) return record;
  auto kind = json.find("CarTypeIndex");
  // Only an integer number is taken; anything else leaves 0.
  if (kind != json.end() && kind->is_number_integer()) record.CarTypeIndex = kind->get<int>();
  record.marka = TextMember(json, "marka");
  record.model = TextMember(json, "model");
  record.typ = TextMember(json, "typ");
  record.opis = TextMember(json, "opis");
  return record;
}

std::vector<std::string> HistoryParts(const std::string& opis) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // At most nine pieces: text after the ninth "//" is dropped, and "A//B" gives A, B and seven
  // empty parts.
  while (parts.size() < 9) {
    const auto at = opis.find("//", start);
    parts.push_back(opis.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  parts.resize(9);
  return parts;
}

bool TdHistoryFile::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(file_, ec);
}

bool TdHistoryFile::Store(const TdVehicleRecord& record) const {
  try {
    std::error_code ec;
    // Directory errors are ignored here; a missing directory shows up when the database opens, and
    // that exception is caught below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    catalogue::SqliteDatabase db(file_, catalogue::SqliteDatabase::Mode::kCreate);
    db.Exec(kCreateTable);
    const std::string id = record.Id();
    // An id already stored counts as success without writing.
    if (db.QueryInt("select count(*) from td_cars_hst where id=" + catalogue::SqlQuote(id) + ";") != 0) return true;
    auto insert = db.Prepare("insert into td_cars_hst(id,json) values (?,?);");
    insert.Bind(1, id).Bind(2, app::ToWireJson(record.ToJson()));
    insert.Run();
    return true;
  } catch (const std::exception& e) {
    app::debug(std::string("history.db3: ") + e.what());
    return false;
  }
}

std::vector<TdHistoryEntry> TdHistoryFile::Load() const {
  std::vector<TdHistoryEntry> entries;
  // Checked first, so a missing file is never opened.
  if (!Exists()) return entries;
  try {
    catalogue::SqliteDatabase db(file_, catalogue::SqliteDatabase::Mode::kReadOnly);
    if (!db.TableExists("td_cars_hst")) return entries;
    auto rows = db.Prepare("select * from td_cars_hst;");
    while (rows.Step()) {
      // Column 1 is json, given the column order the table is created with.
      const std::string json = rows.Text(1);
      const app::Json parsed = app::ParseJsonObject(json);
      // When the parsed value is not an object the description is empty; the raw text is kept
      // either way.
      entries.push_back({TdVehicleRecord::FromJson(parsed).opis, json});
    }
  } catch (const std::exception& e) {
    // Rows read before a failure are still returned.
    app::debug(std::string("history.db3: ") + e.what());
  }
  return entries;
}

}  // namespace zunar::vehicles
