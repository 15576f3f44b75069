// libFuzzer target: the catalogue files as a whole, opened as the client opens them. A sound
// catalogue is written once by our own writer into a scratch program folder (scrambled with the
// account's key). Each input replaces one of its tables: the first byte picks the table, the rest
// is the scrambled .dbf and, after the marker "\nZUNAR-MDX\n", its multiple-index file (without
// the marker the sound index stays; bit 3 of the first byte deletes it instead). Then, as the
// client does: the data module opens its datasets through the open hook; the catalogue session
// opens the offer, its index, the grid's row model and the look-ups; the grid reads rows in every
// order, the inline search and the exact look-ups run; the TecDoc view finds articles; the group
// filter builds temp.baz; the installation's check reads every tag. A broken file must end in a
// CatalogueError (or another std::exception) where the client catches one, never in a crash; the
// grid's row model, which the client calls without a catch, must not throw at all.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/catalogue/catalogue_datasets.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/group_filter.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/mdx_file.h"
#include "core/catalogue/offer_inline_search.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/xor_file.h"
#include "core/product/catalogue_lookups.h"
#include "core/vehicles/td_offer_view.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zunar::catalogue;

// The account's "xorstr" (plain ASCII: the key bytes are the same text).
constexpr const char* kAccountKey = "Fz7kQ";
constexpr std::string_view kMdxMarker = "\nZUNAR-MDX\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The program folder with its sound catalogue, and the bytes of every file in it.
struct Catalogue {
  zunar::fuzzing::ScratchFolder folder{"catalogue"};
  fs::path program = folder.Path();
  fs::path db = program / "db";
  std::map<std::string, std::string> files;

  Catalogue() {
    BuildCatalogue(GenerateCatalogueSource(30, 11), db, XorKeyFromAccountText(kAccountKey));
    for (const fs::directory_entry& e : fs::directory_iterator(db)) files[e.path().filename().string()] = ReadFile(e.path());
  }

  // Puts every file back as written and removes anything else (the group filter's temp.baz).
  void Restore() const {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(db, ec))
      if (!files.count(e.path().filename().string())) fs::remove_all(e.path(), ec);
    for (const auto& [name, bytes] : files) WriteFile(db / name, bytes);
  }
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

// The data module: its datasets through the open hook, a walk of the offer and its further views.
void OpenDataModule(const Catalogue& c) {
  CatalogueDatasets dane(c.program);
  dane.SetAccountKey(kAccountKey);
  if (dane.OpenTables()) {
    try {
      for (int i = 0; i < 40 && !dane.BAZA_OFERTA.Eof(); ++i) {
        dane.BAZA_OFERTA.Next();
        (void)dane.BAZA_OFERTA.CalcNumber("k_netto");
      }
      for (const std::string& tag : dane.BAZA_OFERTA.IndexNames()) {
        dane.BAZA_OFERTA.SetIndexName(tag);
        dane.BAZA_OFERTA.Last();
        dane.BAZA_OFERTA.MoveToRow(dane.BAZA_OFERTA.RecordCount() / 2);
        (void)dane.BAZA_OFERTA.RowNumber();
        (void)dane.BAZA_OFERTA.SearchKey("1", DbfDataset::SearchMode::kGreaterEqual);
      }
      (void)dane.OpenOfferView("GRUPA");
      dane.ShowFilterTable();
      if (dane.BAZA_OFERTA_TEMP.Active()) {
        dane.BAZA_OFERTA_TEMP.SetIndexName("GRUPA");
        dane.BAZA_OFERTA_TEMP.First();
        (void)CopyGroupRecords(dane.BAZA_OFERTA_TEMP, dane.BAZA_OFERTA, dane.BAZA_OFERTA_TEMP.FieldText("GRUPA"));
      }
      dane.ShowCatalogueTable();
    } catch (const CatalogueError&) {
    }
  }
  dane.CloseTables();
}

// The catalogue session's grid: rows in every order, the inline search and the exact look-ups.
void WalkGrid(OfferRowModel& offer) {
  for (const char* tag : {"SYMBOL", "NAZWA", "NUMER", "GRUPA", "TECDOC", ""}) {
    if (!offer.SetActiveTag(tag)) continue;
    const std::uint64_t rows = offer.RowCount();
    for (std::uint64_t n = 0; n < rows && n < 40; ++n) {
      if (auto row = offer.Row(n)) (void)offer.RowOfRecno(row->recno);
    }
    (void)offer.Row(rows / 2);
    (void)offer.Row(rows);
    for (const char* text : {"A", "1", "FIL", "\xc5\x81"}) (void)RunInlineSearch(offer, text);
    (void)offer.SeekAtLeast("ZZZ");
  }
  for (const char* numer : {"000001", "000010", "999999", ""}) {
    (void)offer.FindNumer(numer);
    (void)offer.RecordOfNumer(numer);
  }
}

// The catalogue session: what it opens under a catch, then what the grid and the panel do without
// one.
void OpenSession(const Catalogue& c, const std::string& key) {
  const fs::path offerPath = c.db / kOfferTable;
  std::unique_ptr<DbfTable> table;
  std::unique_ptr<MdxFile> index;
  std::unique_ptr<OfferRowModel> offer;
  std::unique_ptr<zunar::product::TCatalogueLookups> lookups;
  try {
    table = std::make_unique<DbfTable>(offerPath, key);
    index = std::make_unique<MdxFile>(IndexPathOf(offerPath), false);
    offer = std::make_unique<OfferRowModel>(*table, *index);
    lookups = std::make_unique<zunar::product::TCatalogueLookups>(c.db, key);
  } catch (const std::exception&) {
    return;
  }
  WalkGrid(*offer);
  for (std::uint64_t n = 0; n < 8; ++n) {
    auto row = offer->Row(n);
    if (!row) break;
    (void)lookups->GroupName(row->GRUPA);
    (void)lookups->OriginalSymbols(row->NUMER);
    (void)lookups->VehicleLinkCount(row->NUMER);
  }
  (void)lookups->WarehouseName("01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Catalogue& c = TheCatalogue();
  const std::string key = XorKeyFromAccountText(kAccountKey);
  const std::vector<const CatalogueTable*>& tables = IndexedTables();
  const CatalogueTable& replaced = *tables[data[0] % tables.size()];
  const fs::path tablePath = c.db / replaced.file;

  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t marker = input.find(kMdxMarker);
  WriteFile(tablePath, input.substr(0, marker));
  std::error_code ec;
  if (marker != std::string_view::npos) {
    WriteFile(IndexPathOf(tablePath), input.substr(marker + kMdxMarker.size()));
  } else if (data[0] & 8) {
    fs::remove(IndexPathOf(tablePath), ec);
  }

  OpenDataModule(c);
  OpenSession(c, key);
  {
    // The TecDoc windows open their own view on a worker, without a catch.
    zunar::vehicles::TdOfferView view(c.db, key);
    (void)view.Find("30", "0 986 494 019");
    (void)view.RecordOfNumer("000001");
  }
  try {
    const std::atomic<bool> cancel{false};
    (void)BuildGroupFilterTable(c.db, key, {"FO", "KL", ""}, cancel);
  } catch (const CatalogueError&) {
  }
  (void)VerifyCatalogue(c.db, key);
  c.Restore();
  return 0;
}
