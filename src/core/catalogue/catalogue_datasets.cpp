#include "core/catalogue/catalogue_datasets.h"

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_log.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_fields.h"
#include "core/catalogue/value_routines.h"
#include "core/catalogue/xor_file.h"

namespace zunar::catalogue {
namespace {

std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool SameLayout(const DbfTable& a, const DbfTable& b) {
  if (a.Fields().size() != b.Fields().size()) return false;
  for (std::size_t i = 0; i < a.Fields().size(); ++i) {
    const DbfField& x = a.Fields()[i];
    const DbfField& y = b.Fields()[i];
    if (x.name != y.name || x.type != y.type || x.width != y.width) return false;
  }
  return true;
}

}  // namespace

CatalogueDatasets::CatalogueDatasets(const std::filesystem::path& programFolder) : programFolder_(programFolder) {
  BAZA_OFERTA.SetTableName(kOfferTable);
  BAZA_OFERTA_TEMP.SetTableName(kOfferTable);
  BAZA_SORYG.SetTableName(kSymbolTable);
  BAZA_SORYG.SetIndexName("NUMER");
  BAZA_MG.SetTableName(kWarehouseTable);
  BAZA_MG.SetIndexName("SYM");
  BAZA_GRTOW.SetTableName(kGroupTable);
  BAZA_GRTOW.SetIndexName("SYMBOL");
  BAZA_ZAM.SetTableName(kReplacementTable);
  BAZA_ZAM.SetIndexName("ID1_");
  std::vector<std::string> columns;
  for (const DbfField& f : OfferTableLayout().fields) columns.push_back(f.name);
  columns.push_back(kNetPriceField);
  columns.push_back(kGrossPriceField);
  BAZA_ZAM_OUT.SetColumns(std::move(columns));
  for (DbfDataset* d : {&BAZA_OFERTA, &BAZA_OFERTA_TEMP, &BAZA_SORYG, &BAZA_MG, &BAZA_GRTOW, &BAZA_ZAM}) {
    d->BeforeOpen = [this](DbfDataset& ds) { OpenHook(ds); };
  }
  AttachOfferHandlers(BAZA_OFERTA);
  AttachOfferHandlers(BAZA_OFERTA_TEMP);
}

void CatalogueDatasets::OpenHook(DbfDataset& dataset) {
  const std::filesystem::path folder = DbFolder();
  std::error_code ec;
  if (dataset.TableName() != kFilterTable && !std::filesystem::exists(folder / dataset.TableName(), ec)) {
    CatalogueLog("Brak pliku bazy danych :" + dataset.TableName());
    errorOPEN = true;
  }
  dataset.SetFilePath(folder);
  dataset.SetKey(accountKey_.empty() ? std::string() : XorKeyFromAccountText(accountKey_));
}

bool CatalogueDatasets::OpenDataset(DbfDataset& dataset) {
  try {
    dataset.Open();
  } catch (const CatalogueError& e) {
    CatalogueLog(e.what());
    errorOPEN = true;
    return false;
  }
  const DbfTable& t = dataset.Table();
  CatalogueLog("Otwarcie bazy danych :" + dataset.TableName() + " CP:" + std::to_string(CodePageOfLanguageDriver(t.LanguageDriver())) +
               " LG:" + std::to_string(t.LanguageDriver()));
  return true;
}

void CatalogueDatasets::CloseDataset(DbfDataset& dataset) {
  if (!dataset.Active()) return;
  dataset.AfterScroll = nullptr;
  dataset.OnCalcFields = nullptr;
  CatalogueLog("Zamykanie pliku :" + dataset.TableName());
  dataset.Close();
  CatalogueLog("Zamknieta baza danych :" + dataset.TableName());
}

bool CatalogueDatasets::OpenTables() {
  OpenDataset(BAZA_ZAM);
  OpenDataset(BAZA_SORYG);
  OpenDataset(BAZA_GRTOW);
  OpenDataset(BAZA_MG);
  OpenDataset(BAZA_OFERTA_TEMP);
  BAZA_ZAM_OUT.Open();
  BAZA_OFERTA.SetIndexName("SYMBOL");
  if (OpenDataset(BAZA_OFERTA)) BAZA_OFERTA.First();
  return !errorOPEN;
}

void CatalogueDatasets::CloseTables() {
  for (DbfDataset* d : {&BAZA_OFERTA, &BAZA_OFERTA_TEMP, &BAZA_MG, &BAZA_GRTOW, &BAZA_SORYG, &BAZA_ZAM}) CloseDataset(*d);
  BAZA_ZAM_OUT.Close();
  AttachOfferHandlers(BAZA_OFERTA);
  AttachOfferHandlers(BAZA_OFERTA_TEMP);
}

void CatalogueDatasets::AttachOfferHandlers(DbfDataset& offer) {
  offer.OnCalcFields = CalcOfferFields;
  if (&offer == &BAZA_OFERTA) {
    offer.AfterScroll = [this](DbfDataset& d) {
      if (offerAfterScroll) offerAfterScroll(d);
    };
  }
}

std::unique_ptr<DbfDataset> CatalogueDatasets::OpenOfferView(const std::string& index) {
  auto view = std::make_unique<DbfDataset>("BAZA_OFERTA_VIEW");
  view->SetTableName(kOfferTable);
  view->BeforeOpen = [this](DbfDataset& ds) { OpenHook(ds); };
  view->OnCalcFields = CalcOfferFields;
  view->SetIndexName(index);
  if (!OpenDataset(*view)) return nullptr;
  return view;
}

void CatalogueDatasets::ShowFilterTable() {
  BAZA_OFERTA.AfterScroll = nullptr;
  BAZA_OFERTA.Close();
  BAZA_OFERTA.SetTableName(kFilterTable);
  OpenHook(BAZA_OFERTA);
  std::error_code ec;
  if (!std::filesystem::exists(BAZA_OFERTA.TablePath(), ec)) {
    CreateFilterTable(BAZA_OFERTA);
  } else {
    BAZA_OFERTA.SetReadOnly(false);
    OpenDataset(BAZA_OFERTA);
  }
  AttachOfferHandlers(BAZA_OFERTA);
  if (BAZA_OFERTA.Active()) BAZA_OFERTA.First();
}

void CatalogueDatasets::ShowCatalogueTable() {
  BAZA_OFERTA.AfterScroll = nullptr;
  BAZA_OFERTA.ForgetIndexes();
  BAZA_OFERTA.Close();
  BAZA_OFERTA.SetExclusive(false);
  BAZA_OFERTA.SetReadOnly(true);
  BAZA_OFERTA.SetTableName(kOfferTable);
  OpenDataset(BAZA_OFERTA);
  AttachOfferHandlers(BAZA_OFERTA);
  if (BAZA_OFERTA.Active()) BAZA_OFERTA.First();
}

void RemoveFilterFiles(const std::filesystem::path& dbdir) {
  std::error_code ec;
  std::filesystem::remove(dbdir / kFilterTable, ec);
  std::filesystem::remove(IndexPathOf(dbdir / kFilterTable), ec);
}

void CreateFilterTable(DbfDataset& offer) {
  offer.SetTableName(kFilterTable);
  offer.SetReadOnly(false);
  offer.SetExclusive(true);
  auto beforeOpen = std::move(offer.BeforeOpen);  // the hook already ran for this file
  offer.BeforeOpen = nullptr;
  try {
    offer.CreateTable(OfferTableLayout().fields);
    if (offer.IndexNames().empty()) {
      for (const TagDefinition& tag : OfferTableLayout().tags) offer.AddIndex(tag.name, tag.expression);
    }
  } catch (...) {
    offer.BeforeOpen = std::move(beforeOpen);
    throw;
  }
  offer.BeforeOpen = std::move(beforeOpen);
}

std::size_t CopyGroupRecords(DbfDataset& source, DbfDataset& target, const std::string& symbol,
                             const std::atomic<bool>* cancel) {
  const std::string key = spaceL(symbol, 4);
  CatalogueLog("Szukam grupy :'" + key + "'");
  if (!source.SearchKey(key, DbfDataset::SearchMode::kEqual)) return 0;
  CatalogueLog("Szukam grupy :OK");
  const std::string wanted = Trim(symbol);
  const bool same = SameLayout(source.Table(), target.Table());
  std::size_t copied = 0;
  while (!source.Eof() && Trim(source.FieldRaw("GRUPA")) == wanted) {
    if (cancel && cancel->load()) break;
    if (same) {
      target.AppendRecord(source.RecordBuffer());
    } else {
      std::string record = target.Table().BlankRecord();
      for (const DbfField& f : target.Table().Fields()) {
        if (source.HasField(f.name)) field_value::SetText(record, f, source.FieldRaw(f.name));
      }
      target.AppendRecord(record);
    }
    ++copied;
    source.Next();
  }
  return copied;
}

}  // namespace zunar::catalogue
