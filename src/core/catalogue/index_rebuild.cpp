#include "core/catalogue/index_rebuild.h"

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"

namespace zunar::catalogue {

void RebuildCatalogueIndexes(const std::filesystem::path& dbdir, const std::string& key, const RebuildProgress& progress) {
  for (const CatalogueTable* table : IndexedTables()) {
    const std::filesystem::path path = dbdir / table->file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    std::filesystem::remove(IndexPathOf(path), ec);
    if (progress) progress(table->file, "");
    RebuildIndex(path, key, table->tags);
    if (progress) {
      for (const TagDefinition& tag : table->tags) progress(table->file, tag.name);
    }
  }
}

}  // namespace zunar::catalogue
