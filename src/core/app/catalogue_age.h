// The main window's opening steps on the catalogue database ".\db\tervin.db3": the vehicle index
// "mmt1", the search indexes, the age of the catalogue data, and whether the tyre tables are there.
// Each step opens the database, runs its queries and closes it again; a database that cannot be
// opened or read counts as holding nothing (the steps never throw).
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace zunar::app {

// Why the database cannot serve the windows (translated, and logged): a file that is empty, no
// database, or holds no products, or a folder under its name. Nothing when it is missing (the
// catalogue's download is offered then) or usable.
std::optional<std::string> CatalogueDatabaseProblem(const std::filesystem::path& database);

// Whether the database holds the vehicle table "MMT" (the vehicle tree needs it).
bool HasVehicleTable(const std::filesystem::path& database);

// Creates "mmt1" on mmt (numer,numerp) when the table "MMT" exists and the index does not. True when
// the index was created.
bool EnsureVehicleIndex(const std::filesystem::path& database);

// Adds the search indexes to a catalogue installed before them (catalogue_sql_indexes.h), beside
// the file so that searches meanwhile go on. When that fails the file is left as it was and the
// reason goes to run.log: searches stay correct without the indexes and the next start tries again.
// True when the file was replaced. Runs for a while on a large catalogue: call it on a worker.
// A `stop` ends it early, the file left as it was.
bool AddMissingSearchIndexes(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr);

// The start-up build of the above on a thread of its own, which the closing program stops and
// waits for: the build ends within moments and its copy goes.
class TSearchIndexBuild {
 public:
  TSearchIndexBuild() = default;
  ~TSearchIndexBuild() { Stop(); }
  TSearchIndexBuild(const TSearchIndexBuild&) = delete;
  TSearchIndexBuild& operator=(const TSearchIndexBuild&) = delete;

  // Removes the copy of a build that a closed program left, then starts the build when the
  // database lacks the indexes. True when it started.
  bool Start(const std::filesystem::path& database);
  // Asks the build to end and waits until it has.
  void Stop();
  // Whether a started build has ended (done, failed or stopped).
  bool Finished() const { return done_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{true};
  std::thread worker_;
};

struct TDataAge {
  std::string dbdate;  // the data's time as decimal seconds since 1970
  int dbold = 0;       // whole days between that time and `now`
  std::string text;    // the data-age text (translated)
};

// The data age from the table "updatetime"; nothing when the table is missing or holds no usable
// time. The update time is a wall-clock value, so `now` is one too (LocalClockSecondsNow()).
std::optional<TDataAge> ReadDataAge(const std::filesystem::path& database, std::int64_t now);

// "Dane katalogu są aktualne.  " under one day, otherwise "Dane katalogu są starsze niż " + days +
// " dzień/dni. " (translated; the trailing blanks belong to the texts).
std::string DataAgeText(int dbold);

// The data-age warning is due after a week: `dbold` > 6 with a data-age text.
bool DataAgeWarningDue(int dbold, const std::string& text);

// The warning's text: the data-age text, LF CR, and "Zalecana aktualizacja danych." (translated).
std::string DataAgeWarning(const std::string& text);

struct TTyreTables {
  bool dic = false;    // a table "DIC" exists (the tyre window's dictionaries)
  bool opony = false;  // a table "OPONY" exists too
};

// The tyre tables, names compared upper-cased.
TTyreTables FindTyreTables(const std::filesystem::path& database);

}  // namespace zunar::app
