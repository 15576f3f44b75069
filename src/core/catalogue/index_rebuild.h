// The index rebuild of the catalogue installation step, shared by the updater and the tools: for
// each of noferta, nzamie, nsoryg, ngrtow and nmg (in that order) whose .dbf exists in the folder,
// the old .mdx is deleted and the table's tags are created anew, each written to disk at once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zunar::catalogue {

// Called after each step: the table file name and the tag just created (empty after deleting the
// old index). The updater advances its progress bar with it.
using RebuildProgress = std::function<void(const std::string& table, const std::string& tag)>;

// Rebuilds the indexes of the catalogue tables in `dbdir`, opened exclusively with `key`. A table
// whose file is missing is skipped. A table that cannot be read is left without its index and the
// rest are rebuilt all the same; returns one line for each such table (empty: all were rebuilt).
std::vector<std::string> RebuildCatalogueIndexes(const std::filesystem::path& dbdir, const std::string& key,
                                                 const RebuildProgress& progress = {});

}  // namespace zunar::catalogue
