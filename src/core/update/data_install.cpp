#include "core/update/data_install.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/index_rebuild.h"
#include "core/update/update_manifest.h"

namespace zunar::update {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Text(const app::Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Copies `from` over `to` by way of a file beside `to`, so `to` is always whole.
bool CopyWhole(const fs::path& from, const fs::path& to) {
  fs::path partial = to;
  partial += ".installing";
  std::error_code ec;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, to, ec);
  if (ec) fs::remove(partial, ec);
  return !ec;
}

}  // namespace

TInstallReport InstallDataUpdate(const app::StartPaths& paths, const std::function<void()>& step) {
  TInstallReport report;
  const app::Json done = app::ParseJsonObject(ReadAll(paths.Program("download/done.txt")));
  const std::string key = Text(done, "allmd5");
  const fs::path download = paths.Work("download");
  const fs::path db = paths.Work("db");
  std::error_code ec;
  fs::create_directories(db, ec);

  auto files = done.find("files");
  if (files != done.end() && files->is_array()) {
    for (const app::Json& file : *files) {
      const std::string name = file.is_object() ? Text(file, "updatefile") : std::string();
      if (!IsPlainFileName(name)) {
        report.problems.push_back("refused file name: " + name);
      } else if (fs::exists(download / name, ec)) {
        if (CopyWhole(download / name, db / name)) {
          ++report.copied;
        } else {
          report.problems.push_back("cannot copy " + name);
        }
      }
      if (step) step();
    }
  }

  try {
    catalogue::RebuildCatalogueIndexes(db, key, [&](const std::string& table, const std::string& tag) {
      if (!tag.empty() && table != catalogue::kWarehouseTable && step) step();
    });
    catalogue::AddCatalogueSqlIndexes(db / catalogue::kCatalogueDatabase);
  } catch (const std::exception& e) {
    report.problems.push_back(e.what());
  }
  return report;
}

}  // namespace zunar::update
