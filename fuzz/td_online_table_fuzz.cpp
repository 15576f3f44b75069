// libFuzzer target: the TecDoc table reader on arbitrary answer bodies. The first byte picks the
// delimiter and the operations; every input must split, read, look up and sort without a fault.
// Seeds (fuzz/corpus/td_online_table_fuzz/) are the service's answers behind one mode byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_vehicle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar::vehicles;
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string delim = (mode & 1) ? "//" : "|";

  TTDOnLineTable table = (mode & 2) ? TTDOnLineTable::CreateFromRaw(delim, body)
                                    : TTDOnLineTable::FromAnswer(delim, (mode & 4) == 0, body);
  std::size_t fields = 0;
  for (table.MoveFirst(); !table.Eof(); table.Next()) {
    for (std::size_t i = 0; i < 8; ++i) fields += table.FieldAsString(i).size();
  }
  table.SetRow(static_cast<std::uint32_t>(mode) * 7);
  if (table.RowCount() > 0) {
    table.MoveFirst();
    (void)table.FindValue(mode % 3, (mode >> 2) % 4, table.FieldAsString(mode % 3));
  }
  (mode & 8) ? table.SortRev((mode >> 4) % 6) : table.Sort((mode >> 4) % 6);
  if (table.RowCount() > 0) {
    table.MoveLast();
    while (!table.Bof()) table.Previous();
  }
  // The category tree is built from such a table too.
  std::vector<TdTreeItem> items;
  (void)BuildTdTree(table, items);
  (void)SearchTreeItems(items, "abc");
  return fields == static_cast<std::size_t>(-1);
}
