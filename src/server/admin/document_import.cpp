/*
 * Imports a folder of ERP CSV files into the world in two phases. First, under a ReadSnapshot,
 * ReadDocuments parses documents.csv and fills `index` (unidok to position in the returned
 * vector), ReadPositions attaches each positions.csv row to its document through that index, and
 * ReadSettlements reads settlements.csv when there is one, all asking WorldFacts, which caches
 * what it looks up. Any bad row throws ErpCsvError there, before anything is written; then one
 * SqliteTransaction replaces the documents and settlements. ReadDocuments must run before
 * ReadPositions, which needs its index.
 */
#include "server/admin/document_import.h"

#include "server/admin/erp_csv.h"
#include "server/endpoints/wire_values.h"
#include "server/world/admin_lock.h"
#include "server/world/customer_account.h"
#include "server/world/document_store.h"
#include "server/world/product_record.h"
#include "server/world/read_snapshot.h"
#include "server/world/sqlite_db.h"
#include "server/world/world_schema.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

// 20 << 20 is 20 × 1,048,576 = 20,971,520 bytes, the "20 MB" that ReadPdf's message names.
constexpr std::size_t kMaxPdfBytes = 20 << 20;

// One document as it will be written: its row, its positions in file order and the PDF bytes; an
// empty `pdf` is what ImportDocuments counts as no electronic invoice.
struct ImportedDocument {
  DocumentRow row;
  std::vector<PositionRow> positions;
  std::string pdf;  // the PDF's bytes, empty when none
};


// What the checks look up in the world.
class WorldFacts {
 public:
  // Both statements are prepared once and rebound for every row; customers and products are cached
  // per key, misses included as nullopt, so a key named on many rows is loaded once.
  explicit WorldFacts(SqliteDb& db)
      : db_(db), warehouse_(db, "SELECT 1 FROM warehouses WHERE sym = ?"),
        document_(db, "SELECT klient, rodzaj FROM documents WHERE unidok = ?") {}

  const CustomerAccount* Customer(const std::string& klient) {
    auto it = customers_.find(klient);
    if (it == customers_.end()) it = customers_.emplace(klient, LoadCustomer(db_, klient)).first;
    // The pointer aims into a std::map node, which later insertions do not move, so it stays valid
    // for the life of this WorldFacts.
    return it->second ? &*it->second : nullptr;
  }
  const ProductRecord* Product(const std::string& numer) {
    auto it = products_.find(numer);
    if (it == products_.end()) it = products_.emplace(numer, LoadProduct(db_, numer)).first;
    return it->second ? &*it->second : nullptr;
  }
  bool Warehouse(const std::string& mg) {
    warehouse_.Bind(1, mg);
    const bool found = warehouse_.Step();
    // Reset before returning so the statement can be bound again for the next row.
    warehouse_.Reset();
    return found;
  }
  // The owner and kind of the world's document `unidok`, when it has one.
  std::optional<std::pair<std::string, std::string>> Document(const std::string& unidok) {
    document_.Bind(1, unidok);
    std::optional<std::pair<std::string, std::string>> found;
    if (document_.Step()) found.emplace(document_.Text(0), document_.Text(1));
    document_.Reset();
    return found;
  }

 private:
  SqliteDb& db_;
  SqliteStatement warehouse_, document_;
  std::map<std::string, std::optional<CustomerAccount>> customers_;
  std::map<std::string, std::optional<ProductRecord>> products_;
};

// Only ASCII 0 to 9 count, and the empty string is refused, so "" and "12a" both give false.
bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

const std::string& DateField(const ErpCsv& csv, std::size_t i) {
  const std::string& t = csv.Text(i);
  if (!IsDateText(t)) csv.Fail(i, "not a date yyyymmdd: \"" + t + "\"");
  return t;
}

// An empty field takes the customer's own currency; otherwise exactly three ASCII capitals pass,
// so "EUR" is kept while "eur" or "EURO" fails.
std::string Currency(const ErpCsv& csv, std::size_t i, const CustomerAccount& customer) {
  const std::string& t = csv.Text(i);
  if (t.empty()) return customer.waluta;
  if (t.size() != 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    csv.Fail(i, "not a currency code: \"" + t + "\"");
  return t;
}

// The PDF that `name` names inside `folder`; refused when it would lie outside it.
std::string ReadPdf(const ErpCsv& csv, std::size_t i, const fs::path& folder) {
  const fs::path name(csv.Text(i));
  // The name must be relative and have no ".." part, so "scan/a.pdf" is read from the folder while
  // "/tmp/a.pdf" or "a/../../b.pdf" is refused before any file is opened.
  if (name.is_absolute() || name.empty()) csv.Fail(i, "a PDF is named relative to the folder");
  for (const auto& part : name)
    if (part == "..") csv.Fail(i, "a PDF must lie inside the folder: " + name.string());
  const fs::path file = folder / name;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) csv.Fail(i, "no such PDF file: " + name.string());
  // With an error_code, file_size returns the largest uintmax_t on failure, so a size that cannot
  // be read also fails as too large.
  if (fs::file_size(file, ec) > kMaxPdfBytes) csv.Fail(i, "the PDF is larger than 20 MB: " + name.string());
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching end of file means the whole file was read; a stream that failed without eof had a
  // read error.
  if (!in.eof() && !in) csv.Fail(i, "cannot read " + name.string());
  // Comparing against a shorter string is never equal, so an empty or four-byte file fails this
  // check too.
  if (bytes.compare(0, 5, "%PDF-") != 0) csv.Fail(i, "not a PDF file: " + name.string());
  return bytes;
}

std::vector<ImportedDocument> ReadDocuments(const fs::path& folder, WorldFacts& world,
                                            std::map<std::string, std::size_t>& index) {
  // The order follows the required names and then the optional ones, because ErpCsv numbers its
  // columns that way.
  enum { kUnidok, kKlient, kRodzaj, kMg, kNumer, kData, kWaluta, kKomentarz, kOpis, kOk, kPdf };
  ErpCsv csv(folder / "documents.csv", {"unidok", "klient", "rodzaj", "mg", "numer", "data"},
             {"waluta", "komentarz", "opis", "ok", "pdf"});
  std::vector<ImportedDocument> docs;
  std::map<std::string, std::size_t> lines;
  while (csv.Next()) {
    ImportedDocument d;
    DocumentRow& r = d.row;
    r.unidok = csv.Required(kUnidok);
    if (!AllDigits(r.unidok) || r.unidok.size() > 10) csv.Fail(kUnidok, "unidok must be 1 to 10 digits: " + r.unidok);
    auto [seen, fresh] = lines.emplace(r.unidok, csv.Line());
    if (!fresh) csv.Fail(kUnidok, "document " + r.unidok + " is listed twice (first on line " +
                                      std::to_string(seen->second) + ")");
    r.klient = csv.Required(kKlient);
    const CustomerAccount* customer = world.Customer(r.klient);
    // Fail never returns, so `customer` is non-null where Currency dereferences it below.
    if (!customer) csv.Fail(kKlient, "unknown customer " + r.klient);
    r.rodzaj = csv.Required(kRodzaj);
    if (r.rodzaj != kInvoice && r.rodzaj != kDeliveryNote && r.rodzaj != kReservation)
      csv.Fail(kRodzaj, "rodzaj must be FAK, ASY or REZ, not " + r.rodzaj);
    r.mg = csv.Required(kMg);
    if (!world.Warehouse(r.mg)) csv.Fail(kMg, "unknown warehouse " + r.mg);
    r.numer = CutUtf8(csv.Required(kNumer), 40);
    r.data = DateField(csv, kData);
    r.waluta = Currency(csv, kWaluta, *customer);
    r.komentarz = CutUtf8(csv.Text(kKomentarz), 40);
    r.opis = CutUtf8(csv.Text(kOpis), 340);
    // An empty ok means confirmed ("1"); any value other than "0" or "1" is refused.
    r.ok = csv.Text(kOk).empty() ? "1" : csv.Text(kOk);
    if (r.ok != "0" && r.ok != "1") csv.Fail(kOk, "ok must be 0 or 1, not " + r.ok);
    // A PDF is accepted only on an invoice; elfv marks the row as having one.
    if (!csv.Text(kPdf).empty()) {
      if (r.rodzaj != kInvoice) csv.Fail(kPdf, "only an invoice (FAK) has an electronic form");
      d.pdf = ReadPdf(csv, kPdf, folder);
      r.elfv = true;
    }
    // A unidok the world already holds passes only when it is the same customer's and not of a
    // basket kind; a new unidok skips these checks.
    if (auto had = world.Document(r.unidok)) {
      if (had->first != r.klient) csv.Fail(kUnidok, "document " + r.unidok + " belongs to another customer");
      if (had->second == kBasketOrder || had->second == kBasketReservation)
        csv.Fail(kUnidok, "document " + r.unidok + " is still in the customer's basket");
    }
    index[r.unidok] = docs.size();
    docs.push_back(std::move(d));
  }
  return docs;
}

// Returns the number of positions read; rows are appended to their documents in file order, so
// each document keeps the order of positions.csv.
std::size_t ReadPositions(const fs::path& folder, WorldFacts& world, std::vector<ImportedDocument>& docs,
                          const std::map<std::string, std::size_t>& index) {
  enum { kUnidok, kTowar, kIlosc, kNetto, kVat, kBrutto, kTypdok };
  ErpCsv csv(folder / "positions.csv", {"unidok", "towar", "ilosc", "netto", "vat"}, {"brutto", "typdok"});
  std::size_t count = 0;
  while (csv.Next()) {
    auto doc = index.find(csv.Text(kUnidok));
    // The lookup uses Text, so an empty unidok fails here as an unknown document; the index only
    // knows unidoks from documents.csv, not the world's.
    if (doc == index.end()) csv.Fail(kUnidok, "no document " + csv.Text(kUnidok) + " in documents.csv");
    ImportedDocument& d = docs[doc->second];
    const std::string& towar = csv.Required(kTowar);
    const ProductRecord* product = world.Product(towar);
    if (!product) csv.Fail(kTowar, "unknown product " + towar);
    PositionRow p;
    p.unidok = d.row.unidok;
    p.unitow = towar;
    p.symbol = product->symbol;
    p.nazwa = product->nazwa;
    p.ilosc = csv.Number(kIlosc);
    p.iloscbl = p.ilosc;
    p.netto = csv.Number(kNetto);
    const long long vat = csv.Whole(kVat);
    if (vat < 0 || vat > 100) csv.Fail(kVat, "a VAT rate is 0 to 100 percent, not " + csv.Text(kVat));
    p.vat = static_cast<int>(vat);
    p.brutto = csv.Text(kBrutto).empty() ? Gross(p.netto, p.vat) : csv.Number(kBrutto);
    // An explicit typdok wins; without one, a reservation's position gets "0" and any other
    // document's an empty string.
    p.typdok = csv.Has(kTypdok) && !csv.Text(kTypdok).empty() ? csv.Text(kTypdok)
               : d.row.rodzaj == kReservation                   ? "0"
                                                                : "";
    if (p.typdok.size() > 1) csv.Fail(kTypdok, "typdok is one character, not " + p.typdok);
    d.positions.push_back(std::move(p));
    ++count;
  }
  return count;
}

// An absent file gives nullopt and leaves the world's settlements alone; a file with only its
// header gives an empty vector, which is still passed to ReplaceSettlements.
std::optional<std::vector<SettlementRow>> ReadSettlements(const fs::path& folder, WorldFacts& world) {
  const fs::path file = folder / "settlements.csv";
  if (!fs::exists(file)) return std::nullopt;
  enum { kKlient, kSymbol, kIssued, kDue, kKwota, kDozap, kWaluta };
  ErpCsv csv(file, {"klient", "doksymbol", "data_wystawienia", "data_zaplaty", "kwota", "dozap"}, {"waluta"});
  std::vector<SettlementRow> out;
  while (csv.Next()) {
    SettlementRow s;
    s.klient = csv.Required(kKlient);
    const CustomerAccount* customer = world.Customer(s.klient);
    if (!customer) csv.Fail(kKlient, "unknown customer " + s.klient);
    s.doksymbol = CutUtf8(csv.Required(kSymbol), 40);
    s.dataWystawienia = DateField(csv, kIssued);
    s.dataZaplaty = DateField(csv, kDue);
    s.kwota = RoundMoney(csv.Number(kKwota));
    s.dozap = RoundMoney(csv.Number(kDozap));
    s.waluta = Currency(csv, kWaluta, *customer);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

DocumentImport ImportDocuments(const fs::path& worldDir, const fs::path& folder, std::ostream& log) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  UpgradeWorldSchema(db);
  AdminLock lock(worldDir, log);
  if (!fs::is_directory(folder)) throw ErpCsvError(folder.string() + ": no such folder");
  DocumentImport counts;
  std::vector<ImportedDocument> docs;
  std::optional<std::vector<SettlementRow>> settlements;
  {
    // The snapshot and WorldFacts statements end with this block, before the writing transaction
    // starts.
    ReadSnapshot snapshot(db);
    WorldFacts world(db);
    std::map<std::string, std::size_t> index;
    docs = ReadDocuments(folder, world, index);
    counts.positions = ReadPositions(folder, world, docs, index);
    settlements = ReadSettlements(folder, world);
  }
  // The checks above leave nothing to fail here but the disk; one transaction, so a customer sees
  // the whole set or none of it.
  SqliteTransaction tx(db);
  for (const auto& d : docs) {
    ReplaceDocument(db, d.row, d.positions, d.pdf);
    counts.pdfs += d.pdf.empty() ? 0 : 1;
  }
  if (settlements) {
    ReplaceSettlements(db, *settlements);
    counts.settlements = settlements->size();
  }
  tx.Commit();
  counts.documents = docs.size();
  log << "documents imported: " << counts.documents << " (" << counts.positions << " positions, " << counts.pdfs
      << " electronic invoices), settlements: "
      << (settlements ? std::to_string(counts.settlements) : std::string("unchanged")) << std::endl;
  return counts;
}

}  // namespace zunar::server
