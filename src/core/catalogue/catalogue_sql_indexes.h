// What the client adds to its own copy of tervin.db3 when it installs a catalogue, so that the
// search window and the vehicle tree read a few rows instead of every row:
//   - "mmt_numerp" on mmt (numerp): the models of a make and the types of a model;
//   - "towary_numer" on towary (numer) when the catalogue came without one;
//   - the trigram postings of the search columns (trigram_index.h);
//   - the table "search_index_version", written last in the same transaction: its row says that
//     everything above is there and matches the tables.
// The catalogue's own tables and rows are never changed.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>

namespace zunar::catalogue {

class SqliteDatabase;

// Whether the database holds all of the above. False for a missing or unreadable file.
bool HasCatalogueSqlIndexes(const std::filesystem::path& database);
bool HasCatalogueSqlIndexes(SqliteDatabase& db);

// Adds what is missing, in place and in one transaction (an interrupted build leaves the file as
// it was). Used by the installation of a catalogue and by the catalogue tools, when nothing else
// has the file open. A missing database is left alone. Throws CatalogueError when the database
// cannot be read or changed, or when `stop` turned true meanwhile (the build is then rolled back).
void AddCatalogueSqlIndexes(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr);

// The same for a database that may be read meanwhile (an installation from before these indexes):
// the work is done on a copy beside it, which then replaces it in one rename, so readers never wait
// and never see half of it. When the file was replaced or removed meanwhile (a catalogue installed
// while the copy was indexed), the copy is dropped: it would bring the old catalogue back. Returns
// whether the file was replaced. Throws CatalogueError; a `stop` drops the copy and throws too.
// The copy is synced before it takes the file's name, so that a power cut leaves either file whole.
bool AddCatalogueSqlIndexesBeside(const std::filesystem::path& database, const std::atomic<bool>* stop = nullptr);

// The copy the above works on ("tervin.db3.indexing"). One left by a program that ended during the
// build is stale.
std::filesystem::path IndexingCopyOf(const std::filesystem::path& database);

// Held by whoever puts catalogue files in place within this process (the installation's swap, the
// copy above), so that one never replaces a file the other has just put there.
std::mutex& CatalogueReplacementLock();

}  // namespace zunar::catalogue
