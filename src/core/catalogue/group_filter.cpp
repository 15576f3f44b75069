#include "core/catalogue/group_filter.h"

#include "core/catalogue/catalogue_datasets.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_log.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {
namespace {

std::vector<GroupListItem> LoadList(const std::filesystem::path& database, const char* sql, bool viaCodePage) {
  SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
  SqliteStatement st = db.Prepare(sql);
  std::vector<GroupListItem> items;
  while (st.Step()) {
    if (st.ColumnCount() < 2) break;
    std::string name = st.Text(1);
    if (viaCodePage) name = ToUtf(Toansi(name));
    items.push_back({std::move(name), st.Text(0)});
  }
  return items;
}

}  // namespace

std::vector<GroupListItem> LoadParentGroups(const std::filesystem::path& database) {
  return LoadList(database, "select * from ngrt order by nazwa;", false);
}

std::vector<GroupListItem> LoadGroups(const std::filesystem::path& database) {
  return LoadList(database, "select * from grtow order by nazwa;", true);
}

std::vector<std::string> ParentGroupSymbols(const std::filesystem::path& database, const std::string& id) {
  SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
  const std::string sql = "select symbol from ngrt2 where id = ?";
  CatalogueLog("select symbol from ngrt2 where id =" + SqlQuote(id));
  SqliteStatement st = db.Prepare(sql);
  st.Bind(1, id);
  std::vector<std::string> symbols;
  while (st.Step()) symbols.push_back(st.Text(0));
  return symbols;
}

std::size_t BuildGroupFilterTable(const std::filesystem::path& dbdir, const std::string& key,
                                  const std::vector<std::string>& symbols, const std::atomic<bool>& cancel) {
  RemoveFilterFiles(dbdir);
  std::size_t copied = 0;
  try {
    DbfDataset target("BAZA_OFERTA");
    target.SetFilePath(dbdir);
    target.SetKey(key);
    CreateFilterTable(target);
    DbfDataset source("BAZA_OFERTA_TEMP");
    source.SetFilePath(dbdir);
    source.SetTableName(kOfferTable);
    source.SetKey(key);
    source.SetIndexName("GRUPA");
    source.Open();
    for (const std::string& symbol : symbols) {
      if (cancel.load()) break;
      copied += CopyGroupRecords(source, target, symbol, &cancel);
    }
    CatalogueLog("koniec pentli :");
    CatalogueLog("indexy :" + std::to_string(target.IndexNames().size()));
    target.Flush();
    target.Close();
    source.Close();
  } catch (...) {
    RemoveFilterFiles(dbdir);
    throw;
  }
  if (copied == 0 || cancel.load()) {
    RemoveFilterFiles(dbdir);
    return cancel.load() ? 0 : copied;
  }
  CatalogueLog("koniec generowania :");
  return copied;
}

}  // namespace zunar::catalogue
