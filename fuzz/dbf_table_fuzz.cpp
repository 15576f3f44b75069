// libFuzzer target: the dBase table reader on arbitrary bytes (plain and scrambled). Every input
// must either open and read cleanly or give a CatalogueError.
//
// Build (separate folder, core instrumented too):
//   make fuzz FUZZ_TARGETS=dbf_table_fuzz (see fuzz/CMakeLists.txt)
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/dbf_table.h"
#include "scratch_folder.h"

namespace {

const zunar::fuzzing::ScratchFolder& Folder() {
  static const zunar::fuzzing::ScratchFolder folder("table");
  return folder;
}

const std::string& ScratchPath() {
  static const std::string path = (Folder().Path() / "t.dbf").string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar::catalogue;
  if (size < 1) return 0;
  // The first byte picks the key: none, or a short one derived from it.
  const std::string key = data[0] & 1 ? std::string() : std::string(1 + data[0] % 5, static_cast<char>(data[0]));
  {
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  try {
    DbfTable table(ScratchPath(), key);
    std::string record(table.RecordLength(), ' ');
    const std::uint32_t n = table.RecordCount() < 64 ? table.RecordCount() : 64;
    for (std::uint32_t r = 1; r <= n; ++r) {
      table.ReadRecord(r, record.data());
      for (const DbfField& f : table.Fields()) {
        (void)field_value::Text(record, f);
        (void)field_value::Number(record, f);
        (void)field_value::Logical(record, f);
      }
    }
    DbfDataset ds;
    ds.SetFilePath(Folder().Path().string());
    ds.SetTableName("t.dbf");
    ds.SetKey(key);
    ds.Open();
    for (int i = 0; i < 64 && !ds.Eof(); ++i) ds.Next();
    ds.MoveToRow(n / 2);
  } catch (const CatalogueError&) {
  }
  return 0;
}
