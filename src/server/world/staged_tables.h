// Tables of the world rebuilt beside the live ones and put in their place at once, so that a
// publish or an import of a million rows holds the world's write lock only for moments.
//
// For each name, "<name>_next" gets the live table's columns and indexes (an index keeps its name
// when its table is renamed, so the staged table's index names alternate between "<index>" and
// "<index>_2"). The caller fills the staged tables in brief transactions; Swap renames each live
// table to "<name>_old" and each staged one to its name in one short transaction, together with
// whatever else must change at the same moment; the replaced tables are then emptied in brief
// transactions and dropped (dropping a full table at once would hold the lock as long as a write).
// An interrupted run leaves "_next" or "_old" tables behind, which the next one clears first.
//
// The names are the world's own table names, never outside input.
#pragma once

#include "server/world/sqlite_db.h"

#include <functional>
#include <string>
#include <vector>

namespace zunar::server {

class StagedTables {
 public:
  StagedTables(SqliteDb& db, std::vector<std::string> names);
  // Drops the staged tables unless they were swapped in.
  ~StagedTables();
  StagedTables(const StagedTables&) = delete;
  StagedTables& operator=(const StagedTables&) = delete;

  static std::string Staged(const std::string& name) { return name + "_next"; }

  // Copies every row of the live table `name` into its staged table, in brief transactions and in
  // the order of its primary key (whose columns must be text).
  void CopyLive(const std::string& name);

  // Puts the staged tables in place; `alongside` runs in the same transaction.
  void Swap(const std::function<void()>& alongside = {});

 private:
  void Create(const std::string& name);
  void EmptyAndDrop(const std::string& table);

  SqliteDb& db_;
  std::vector<std::string> names_;
  bool swapped_ = false;
};

}  // namespace zunar::server
