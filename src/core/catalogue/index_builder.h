// Creating index tags over a whole table: every record's key is computed, the keys are sorted and
// each tag is written bottom-up into the table's .mdx (full blocks, written to disk at once).
// Memory stays bounded: the tags are built in groups whose keys and sorting fit a fixed budget (one
// pass over the table per group, read with pread so that the table leaves nothing mapped), and the
// blocks reach the file through a small window. The tags of a group are sorted and written side by
// side on the machine's cores. A tag too big for the budget on its own is sorted in runs on disk
// (a scratch file beside the index) and merged into the block writer. The file is the same whatever the
// grouping and the merging: places are handed out in tag order first, and equal keys are always in
// record order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/mdx_file.h"

namespace zunar::catalogue {

struct TagDefinition {
  std::string name;        // e.g. "TECDOC"
  std::string expression;  // e.g. "tecidd+'_'+tecnum"
};

// The index file that belongs to a table file: same folder and base name, extension ".mdx"
// (temp.baz takes temp.mdx).
std::filesystem::path IndexPathOf(const std::filesystem::path& tablePath);

// The memory an index build may take.
struct IndexBuildLimits {
  // Bytes held at once for keys and their sorting: the keys of the tags built in one pass over the
  // table, and 52 bytes per record for each tag being sorted.
  std::size_t memoryBudget = std::size_t{192} << 20;
  // Where a tag larger than the budget is sorted on disk; empty: the index file's folder.
  std::filesystem::path spillFolder;
};

// Adds the tags to `mdx` with keys of every record of `table` (deleted records included, as dBase
// does). Throws CatalogueError on a bad expression, an existing tag name or a scratch file that
// cannot be written.
void CreateTags(const DbfTable& table, MdxFile& mdx, const std::vector<TagDefinition>& tags,
                const IndexBuildLimits& limits = {});

// Deletes the table's .mdx, writes a new one with `tags` and marks the table as having it. The
// table file is opened exclusively with `key`. On failure the table is left without an index.
void RebuildIndex(const std::filesystem::path& tablePath, const std::string& key, const std::vector<TagDefinition>& tags,
                  const IndexBuildLimits& limits = {});

}  // namespace zunar::catalogue
