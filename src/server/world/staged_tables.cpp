/*
 * Rebuilds world tables beside the live ones. The constructor clears leftover "_old" and "_next"
 * tables, then creates every staged copy in one transaction. The caller fills them, for example
 * with CopyLive, then calls Swap. The destructor drops the staged tables if Swap never ran.
 * Copying and deleting both work in chunks of kChunk rows, so no single transaction touches a
 * whole large table.
 */
#include "server/world/staged_tables.h"

#include "server/world/brief_transactions.h"

#include <algorithm>
#include <cctype>

namespace zunar::server {
namespace {

// No inner double quote is doubled, so a name must not contain one.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The columns of the table's primary key, in key order; empty when it has none declared.
std::vector<std::string> KeyColumns(SqliteDb& db, const std::string& table) {
  // pk gives each column's position in the primary key and is 0 for columns outside it.
  SqliteStatement st(db, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
  st.Bind(1, table);
  std::vector<std::string> columns;
  while (st.Step()) columns.push_back(st.Text(0));
  return columns;
}

// `suffix` follows each name: {"a","b"} with " DESC" gives "\"a\" DESC, \"b\" DESC".
std::string Joined(const std::vector<std::string>& names, const std::string& suffix = "") {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + Quoted(n) + suffix;
  return out;
}

// Placeholders(3) gives "?, ?, ?", one for each key column in a row-value comparison.
std::string Placeholders(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
  return out;
}

// Throws when the table is absent. The returned text begins "CREATE TABLE <name>", and Create
// keeps only the part from its first "(".
std::string TableSql(SqliteDb& db, const std::string& table) {
  SqliteStatement st(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
  st.Bind(1, table);
  if (!st.Step()) throw SqliteError("the world has no table " + table);
  return st.Text(0);
}

// Rows per chunk, both for CopyLive and for EmptyAndDrop.
constexpr int kChunk = 1000;

}  // namespace

// Leftovers are cleared before the transaction opens, because EmptyAndDrop runs its own brief
// transactions. Creating the tables in one transaction means a failure leaves none of them half
// made.
StagedTables::StagedTables(SqliteDb& db, std::vector<std::string> names) : db_(db), names_(std::move(names)) {
  for (const auto& name : names_) {
    if (db_.TableExists(name + "_old")) EmptyAndDrop(name + "_old");
    if (db_.TableExists(Staged(name))) EmptyAndDrop(Staged(name));
  }
  SqliteTransaction tx(db_);
  for (const auto& name : names_) Create(name);
  tx.Commit();
}

// Exceptions are swallowed because a destructor must not throw; anything left over is cleared by
// the next constructor.
StagedTables::~StagedTables() {
  if (swapped_) return;
  try {
    for (const auto& name : names_)
      if (db_.TableExists(Staged(name))) EmptyAndDrop(Staged(name));
  } catch (...) {
  }
}

void StagedTables::Create(const std::string& name) {
  const std::string table = TableSql(db_, name);
  // The live table's column and constraint definitions are reused under the staged name.
  db_.Exec("CREATE TABLE " + Quoted(Staged(name)) + table.substr(table.find('(')));
  std::vector<std::pair<std::string, std::string>> indexes;
  {
    SqliteStatement st(db_, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql NOT NULL");
    st.Bind(1, name);
    while (st.Step()) indexes.emplace_back(st.Text(0), st.Text(1));
  }
  for (const auto& [index, sql] : indexes) {
    // Index names alternate: "ix_num" becomes "ix_num_2" and "ix_num_2" becomes "ix_num", so a
    // staged index never takes the name of the live table's index.
    const bool second = index.size() > 2 && index.compare(index.size() - 2, 2, "_2") == 0;
    const std::string renamed = second ? index.substr(0, index.size() - 2) : index + "_2";
    // Only uniqueness and the part from the first "(" are carried over to the copy.
    const bool unique = Upper(sql).rfind("CREATE UNIQUE", 0) == 0;
    db_.Exec(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quoted(renamed) + " ON " +
             Quoted(Staged(name)) + sql.substr(sql.find('(')));
  }
}

void StagedTables::CopyLive(const std::string& name) {
  // Each chunk resumes after the highest key already copied, so a table without a declared key
  // cannot be paged.
  const std::vector<std::string> key = KeyColumns(db_, name);
  if (key.empty()) throw SqliteError("table " + name + " has no primary key to copy it by");
  const std::string order = " ORDER BY " + Joined(key);
  const std::string head = "INSERT INTO " + Quoted(Staged(name)) + " SELECT * FROM " + Quoted(name);
  const std::string tail = order + " LIMIT " + std::to_string(kChunk);
  SqliteStatement first(db_, head + tail);
  // Copies the next chunk: rows whose key tuple compares greater than the bound key values.
  SqliteStatement next(db_, head + " WHERE (" + Joined(key) + ") > (" + Placeholders(key.size()) + ")" + tail);
  // Sorting every key column descending puts the largest key tuple first, which is where the
  // previous chunk ended.
  SqliteStatement last(db_, "SELECT " + Joined(key) + " FROM " + Quoted(Staged(name)) + " ORDER BY " +
                                Joined(key, " DESC") + " LIMIT 1");
  BriefTransactions brief(db_);
  bool started = false;
  while (true) {
    SqliteStatement* copy = &first;
    if (started) {
      if (!last.Step()) break;
      std::vector<std::string> values;
      for (std::size_t i = 0; i < key.size(); ++i) values.push_back(last.Text(static_cast<int>(i)));
      // The reset lets `last` run again for the next chunk.
      last.Reset();
      for (std::size_t i = 0; i < key.size(); ++i) next.Bind(static_cast<int>(i + 1), values[i]);
      copy = &next;
    }
    copy->Run();
    started = true;
    // A short chunk means the live table is exhausted. With 2500 rows the chunks are 1000, 1000
    // and 500; with exactly 2000 rows a third chunk copies 0 rows and ends the loop.
    if (db_.Changes() < kChunk) break;
    brief.Row();
  }
  brief.Finish();
}

void StagedTables::Swap(const std::function<void()>& alongside) {
  {
    SqliteTransaction tx(db_);
    for (const auto& name : names_) {
      // Each live table becomes "_old" before its staged table takes its name. All renames and
      // `alongside` commit together, so readers see either every old table or every new one. If
      // anything throws before Commit, swapped_ stays false.
      db_.Exec("ALTER TABLE " + Quoted(name) + " RENAME TO " + Quoted(name + "_old"));
      db_.Exec("ALTER TABLE " + Quoted(Staged(name)) + " RENAME TO " + Quoted(name));
    }
    if (alongside) alongside();
    tx.Commit();
  }
  // Set before the old tables are emptied: if that fails, the remaining "_old" tables are cleared
  // by the next constructor.
  swapped_ = true;
  for (const auto& name : names_) EmptyAndDrop(name + "_old");
}

void StagedTables::EmptyAndDrop(const std::string& table) {
  // A WITHOUT ROWID table has no rowid, so chunks are chosen by the primary-key tuple instead,
  // e.g. ("numer", "mg") IN (SELECT "numer", "mg" … LIMIT 1000).
  const bool withoutRowid = Upper(TableSql(db_, table)).find("WITHOUT ROWID") != std::string::npos;
  const std::string key = withoutRowid ? "(" + Joined(KeyColumns(db_, table)) + ")" : "rowid";
  SqliteStatement chunk(db_, "DELETE FROM " + Quoted(table) + " WHERE " + key + " IN (SELECT " +
                                 (withoutRowid ? Joined(KeyColumns(db_, table)) : std::string("rowid")) + " FROM " +
                                 Quoted(table) + " LIMIT " + std::to_string(kChunk) + ")");
  BriefTransactions brief(db_);
  while (true) {
    chunk.Run();
    // The loop ends on the first run that deletes nothing.
    if (db_.Changes() == 0) break;
    brief.Row();
  }
  // Resetting releases the statement before DROP, so no pending statement still reads the table.
  chunk.Reset();
  db_.Exec("DROP TABLE " + Quoted(table));
  brief.Finish();
}

}  // namespace zunar::server
