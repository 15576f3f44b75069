#include "support/catalogue_fixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace zunar::testing {

catalogue::CatalogueSource BuildTestCatalogue(const std::string& dbdir, std::size_t products, const std::string& key,
                                              std::uint64_t seed) {
  catalogue::CatalogueSource source = catalogue::GenerateCatalogueSource(products, seed);
  catalogue::BuildCatalogue(source, dbdir, key);
  return source;
}

void WriteTextTable(const std::string& path, const std::vector<std::string>& values, int width, const std::string& key) {
  catalogue::DbfTable::Create(path, {{"NAZWA", 'C', width, 0, 0}}, key);
  catalogue::DbfTable table(path, key, catalogue::DbfTable::Access::kReadWrite);
  for (const std::string& v : values) {
    std::string record = table.BlankRecord();
    catalogue::field_value::SetText(record, table.Field("NAZWA"), v);
    table.AppendRecord(record);
  }
  table.Close();
}

std::string BinaryPath(const std::string& name) {
  const std::string path = std::string(ZUNAR_BIN_DIR) + "/" + name;
  return std::filesystem::exists(path) ? path : std::string();
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    if (output) output->append(buffer, n);
  }
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zunar::testing
