// The data module's catalogue datasets and their open hook.
//
// Every file dataset opens through OpenHook: a missing table (other than temp.baz) is logged as
// "Brak pliku bazy danych :" + name and sets errorOPEN; the folder is program folder + "db"; the
// account's "xorstr", when not empty, becomes the scrambling key. Without an account key every
// view of a table, the look-up cursor included, reads it as a plain file, so that the two views of
// noferta.dbf always agree.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/memory_table.h"

namespace zunar::catalogue {

class CatalogueDatasets {
 public:
  explicit CatalogueDatasets(const std::filesystem::path& programFolder);

  DbfDataset BAZA_OFERTA{"BAZA_OFERTA"};            // the offer grid: noferta.dbf or temp.baz
  DbfDataset BAZA_OFERTA_TEMP{"BAZA_OFERTA_TEMP"};  // look-up cursor, always noferta.dbf
  DbfDataset BAZA_SORYG{"BAZA_SORYG"};              // nsoryg.dbf on NUMER
  DbfDataset BAZA_MG{"BAZA_MG"};                    // nmg.dbf on SYM
  DbfDataset BAZA_GRTOW{"BAZA_GRTOW"};              // ngrtow.dbf on SYMBOL
  DbfDataset BAZA_ZAM{"BAZA_ZAM"};                  // nzamie.dbf on ID1_
  MemoryTable BAZA_ZAM_OUT;                         // stored and calculated offer fields
  bool errorOPEN = false;

  std::filesystem::path DbFolder() const { return programFolder_ / "db"; }
  // The account's "xorstr" (empty: plain files).
  void SetAccountKey(const std::string& xorstr) { accountKey_ = xorstr; }

  // The open hook (BeforeOpen of every file dataset on the catalogue).
  void OpenHook(DbfDataset& dataset);

  // Opens the tables in start-up order (BAZA_ZAM, BAZA_SORYG, BAZA_GRTOW, BAZA_MG,
  // BAZA_OFERTA_TEMP, BAZA_ZAM_OUT, BAZA_OFERTA) and puts the offer on "SYMBOL" at its first
  // record. A table that is missing or cannot be read sets errorOPEN; returns !errorOPEN.
  bool OpenTables();
  // Detaches the handlers and closes every table, with the closing log lines.
  void CloseTables();

  // Opens one dataset through the hook, logging the opening; false (and errorOPEN) on failure.
  bool OpenDataset(DbfDataset& dataset);
  void CloseDataset(DbfDataset& dataset);

  // A further view of noferta.dbf opened through the hook on `index` (nullptr when it fails).
  std::unique_ptr<DbfDataset> OpenOfferView(const std::string& index);

  // The offer shows temp.baz / noferta.dbf; handlers are attached again and the cursor goes to the
  // first record. Switching to temp.baz creates it (with the five tags) when it is missing.
  bool OfferShowsFilter() const { return BAZA_OFERTA.TableName() == "temp.baz"; }
  void ShowFilterTable();
  void ShowCatalogueTable();

  // Scroll handler of the offer, set by the offer list (kept across the switches).
  std::function<void(DbfDataset&)> offerAfterScroll;

 private:
  void AttachOfferHandlers(DbfDataset& offer);

  std::filesystem::path programFolder_;
  std::string accountKey_;
};

// The group filter's table: deletes temp.baz and temp.mdx in `dbdir` when they exist.
void RemoveFilterFiles(const std::filesystem::path& dbdir);

// Makes `offer` show a new temp.baz (offer layout, opened exclusively and writable) with the five
// offer tags when it has none.
void CreateFilterTable(DbfDataset& offer);

// Appends to `target` copies of the records of `source` (open on its GRUPA tag) whose group is
// `symbol`: the key spaceL(symbol, 4) is looked up with an equal match, then records are copied
// while the trimmed GRUPA equals the trimmed symbol. Logs "Szukam grupy :" lines; stops early when
// `cancel` becomes true. Returns the number of records copied.
std::size_t CopyGroupRecords(DbfDataset& source, DbfDataset& target, const std::string& symbol,
                             const std::atomic<bool>* cancel = nullptr);

}  // namespace zunar::catalogue
