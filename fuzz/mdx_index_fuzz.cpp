// libFuzzer target: the .mdx reader and tag cursor on arbitrary index bytes, beside a fixed sound
// table. Walking, seeking, counting and jumping to rows must end with a result or a
// CatalogueError: no crash, no endless walk. (Build as described in dbf_table_fuzz.cpp.)
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/mdx_cursor.h"
#include "core/catalogue/mdx_file.h"
#include "scratch_folder.h"

namespace {

const std::filesystem::path& Folder() {
  static const zunar::fuzzing::ScratchFolder folder("index");
  static const std::filesystem::path dir = [] {
    const std::filesystem::path d = folder.Path();
    // A table whose fields the tags' expressions may name.
    using namespace zunar::catalogue;
    DbfTable::Create(d / "t.dbf", {{"NUMER", 'C', 6, 0, 0}, {"NAZWA", 'C', 20, 0, 0}}, "");
    DbfTable t(d / "t.dbf", "", DbfTable::Access::kReadWrite);
    for (int i = 0; i < 40; ++i) {
      std::string r = t.BlankRecord();
      field_value::SetText(r, t.Field("NUMER"), std::to_string(100000 + i * 7));
      field_value::SetText(r, t.Field("NAZWA"), "N" + std::to_string(i % 9));
      t.AppendRecord(r);
    }
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar::catalogue;
  const std::filesystem::path mdxPath = Folder() / "t.mdx";
  {
    std::ofstream out(mdxPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    MdxFile mdx(mdxPath, false);
    for (std::size_t t = 0; t < mdx.Tags().size(); ++t) {
      try {
        TagCursor c(mdx, static_cast<int>(t));
        std::size_t steps = 0;
        for (bool ok = c.First(); ok && steps < 100000; ok = c.Next()) ++steps;
        for (bool ok = c.Last(); ok && steps < 200000; ok = c.Prior()) ++steps;
        c.Seek("1000", false);
        c.Seek("N3", true);
        const std::uint64_t n = c.Count();
        if (n > 0) {
          c.MoveTo(n / 2);
          (void)c.Position();
        }
      } catch (const CatalogueError&) {
      }
    }
    DbfDataset ds;
    ds.SetFilePath(Folder());
    ds.SetTableName("t.dbf");
    ds.Open();
    for (const std::string& name : ds.IndexNames()) {
      try {
        ds.SetIndexName(name);
        for (int i = 0; i < 100 && !ds.Eof(); ++i) ds.Next();
        ds.SearchKey("100007", DbfDataset::SearchMode::kEqual);
      } catch (const CatalogueError&) {
      }
    }
  } catch (const CatalogueError&) {
  }
  return 0;
}
