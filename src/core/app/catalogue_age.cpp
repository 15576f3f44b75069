#include "core/app/catalogue_age.h"

#include <charconv>
#include <exception>

#include "core/app/log.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/sqlite_db.h"
#include "platform/translate.h"

namespace zunar::app {
namespace {

using catalogue::SqliteDatabase;

// The table and index names are compared without regard to case: the catalogue tools write "mmt"
// in lower case while the client has always asked for "MMT".
bool HasTable(SqliteDatabase& db, const char* name) { return db.TableExists(name); }

}  // namespace

bool HasVehicleTable(const std::filesystem::path& database) {
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    return HasTable(db, "MMT");
  } catch (const std::exception&) {
    return false;
  }
}

bool EnsureVehicleIndex(const std::filesystem::path& database) {
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadWrite);
    if (!HasTable(db, "MMT") || db.IndexExists("mmt1")) return false;
    db.Exec("create index mmt1 on mmt (numer,numerp)");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool AddMissingSearchIndexes(const std::filesystem::path& database, const std::atomic<bool>* stop) {
  try {
    return catalogue::AddCatalogueSqlIndexesBeside(database, stop);
  } catch (const std::exception& e) {
    if (!stop || !stop->load()) toLog("Indeksy wyszukiwania nie zostały dodane do " + database.string() + ": " + e.what());
    return false;
  }
}

bool TSearchIndexBuild::Start(const std::filesystem::path& database) {
  Stop();
  std::error_code ec;
  std::filesystem::remove(catalogue::IndexingCopyOf(database), ec);
  if (!std::filesystem::exists(database, ec) || catalogue::HasCatalogueSqlIndexes(database)) return false;
  stop_ = false;
  done_ = false;
  worker_ = std::thread([this, database] {
    AddMissingSearchIndexes(database, &stop_);
    done_ = true;
  });
  return true;
}

void TSearchIndexBuild::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

std::optional<TDataAge> ReadDataAge(const std::filesystem::path& database, std::int64_t now) {
  std::optional<std::string> seconds;
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    if (!HasTable(db, "updatetime")) return std::nullopt;
    seconds = db.QueryText("SELECT strftime('%s',date_added) FROM updatetime;");
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!seconds) return std::nullopt;
  long long moment = 0;
  const char* end = seconds->data() + seconds->size();
  auto [ptr, ec] = std::from_chars(seconds->data(), end, moment);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  TDataAge age;
  age.dbdate = *seconds;
  const long long days = (now - moment) / 86400;
  age.dbold = days < 0 ? 0 : static_cast<int>(days);
  age.text = DataAgeText(age.dbold);
  return age;
}

std::string DataAgeText(int dbold) {
  if (dbold < 1) return platform::translate("TMainForm", "Dane katalogu są aktualne.  ");
  return platform::translate("TMainForm", "Dane katalogu są starsze niż ") + std::to_string(dbold) +
         platform::translate("TMainForm", " dzień/dni. ");
}

bool DataAgeWarningDue(int dbold, const std::string& text) { return dbold > 6 && !text.empty(); }

std::string DataAgeWarning(const std::string& text) {
  return text + "\n\r" + platform::translate("TMainForm", "Zalecana aktualizacja danych.");
}

TTyreTables FindTyreTables(const std::filesystem::path& database) {
  TTyreTables found;
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    found.dic = HasTable(db, "DIC");
    found.opony = found.dic && HasTable(db, "OPONY");
  } catch (const std::exception&) {
  }
  return found;
}

}  // namespace zunar::app

namespace zunar::app {

std::optional<std::string> CatalogueDatabaseProblem(const std::filesystem::path& database) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(database, ec);
  if (!std::filesystem::exists(status)) return std::nullopt;
  bool usable = false;
  if (std::filesystem::is_regular_file(status)) {
    try {
      SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
      usable = HasTable(db, "towary");
    } catch (const std::exception&) {
    }
  }
  if (usable) return std::nullopt;
  const std::string problem = platform::translate(
      "TMainForm",
      "Baza danych katalogu (db/tervin.db3) jest pusta lub uszkodzona: wyszukiwanie, drzewo pojazdów i opony nie "
      "będą działać. Pobierz katalog ponownie poleceniem „Aktualizacja danych”.");
  toLog(problem + " (" + database.string() + ")");
  return problem;
}

}  // namespace zunar::app
