#include "core/catalogue/index_rebuild.h"

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"

namespace zunar::catalogue {

std::vector<std::string> RebuildCatalogueIndexes(const std::filesystem::path& dbdir, const std::string& key,
                                                 const RebuildProgress& progress) {
  std::vector<std::string> problems;
  for (const CatalogueTable* table : IndexedTables()) {
    const std::filesystem::path path = dbdir / table->file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    std::filesystem::remove(IndexPathOf(path), ec);
    if (progress) progress(table->file, "");
    try {
      RebuildIndex(path, key, table->tags);
    } catch (const CatalogueError& e) {
      // The others are rebuilt all the same: the caller learns of every broken table at once.
      problems.push_back(e.what());
      continue;
    }
    if (progress) {
      for (const TagDefinition& tag : table->tags) progress(table->file, tag.name);
    }
  }
  return problems;
}

}  // namespace zunar::catalogue
