// The group filter: the lists of parent groups and groups from tervin.db3, the group symbols a
// choice stands for, and temp.baz, the copy of the offer records of those groups that the offer
// grid shows while the filter is on.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace zunar::catalogue {

// One entry of a list: the name shown and the key behind it (parent-group id or group symbol).
struct GroupListItem {
  std::string name;  // UTF-8
  std::string key;
};

// "select * from ngrt order by nazwa;": column 1 is the name, column 0 the id.
std::vector<GroupListItem> LoadParentGroups(const std::filesystem::path& database);
// "select * from grtow order by nazwa;": column 1 the name, column 0 the symbol; the name goes
// through the single-byte code page and back, as catalogue text does.
std::vector<GroupListItem> LoadGroups(const std::filesystem::path& database);
// The group symbols of a parent group (ngrt2), in the order the database gives them.
std::vector<std::string> ParentGroupSymbols(const std::filesystem::path& database, const std::string& id);

// Builds temp.baz in `dbdir` (deleting the old filter files first) from the records of noferta.dbf
// whose group is one of `symbols`, in the order of the symbols; `key` is the tables' scrambling key
// (empty: plain files). Stops early when `cancel` becomes true. When nothing was copied or the
// build was cancelled the filter files are deleted again. Returns the number of records copied.
// Throws CatalogueError when the offer cannot be read or temp.baz cannot be written (the filter
// files are then deleted too).
std::size_t BuildGroupFilterTable(const std::filesystem::path& dbdir, const std::string& key,
                                  const std::vector<std::string>& symbols, const std::atomic<bool>& cancel);

}  // namespace zunar::catalogue
