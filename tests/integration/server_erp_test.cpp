// The wholesaler's ERP and the world while the server serves: prices, stock and documents come in
// through `zunar-server import` (all or nothing, a bad file refused with its file, line and
// column), orders and complaints go out through `export` (each exactly once), and a `backup`
// taken while orders come in restores to a world that serves.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/catalogue/sqlite_db.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Missing parent folders are created first, so nested names like erp/prices.csv can be written.
// The file is opened in binary so BOMs, CR LF endings and raw bytes reach the importer unchanged.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Every row of the tables an import may change, as text: equal texts, an unchanged world.
std::string WorldContent(const std::string& world) {
  // The snapshot opens the world read-only and runs alongside the server, which keeps its own
  // connection.
  catalogue::SqliteDatabase db(world + "/world.db3", catalogue::SqliteDatabase::Mode::kReadOnly);
  std::string out;
  // Each table is read in a fixed key order, so two snapshots of the same content compare equal.
  // Invoice PDFs are reduced to their key and length.
  for (const char* sql : {"SELECT * FROM products ORDER BY numer", "SELECT * FROM stock ORDER BY numer, mg",
                          "SELECT * FROM documents ORDER BY unidok", "SELECT * FROM positions ORDER BY id",
                          "SELECT * FROM settlements ORDER BY id", "SELECT unidok, length(pdf) FROM invoice_pdfs"}) {
    catalogue::SqliteStatement st(db, sql);
    while (st.Step()) {
      // Every column's text is followed by '|' and every row by a newline, so rows and columns
      // stay distinct in the comparison.
      for (int i = 0; i < st.ColumnCount(); ++i) out += st.Text(i) + "|";
      out += "\n";
    }
  }
  return out;
}

std::string Query(const std::string& world, const std::string& sql) {
  catalogue::SqliteDatabase db(world + "/world.db3", catalogue::SqliteDatabase::Mode::kReadOnly);
  // An absent result becomes the empty string, which callers compare against or turn into 0.
  return db.QueryText(sql).value_or("");
}

class ErpTest : public ::testing::Test {
 protected:
  // Each test gets a fresh world in its own temporary folder. It is created by init with demo
  // data, 100 products and seed 5, then served by a new server process through a client trusting
  // that server's CA file. If init fails, the ASSERT ends SetUp before any server starts.
  void SetUp() override {
    world_ = folder_.File("world");
    std::string out;
    ASSERT_EQ(RunServerCommand("init '" + world_ + "' --demo --products 100 --seed 5", &out), 0) << out;
    server_ = std::make_unique<ServerProcess>(world_);
    client_ = std::make_unique<ServerClient>(server_->BaseUrl(), server_->CaFile());
  }

  // The customer and password are written into the body, replacing any given there. A status other
  // than 200 is reported, but the body is still parsed and returned.
  json Post(const std::string& path, json dane, const std::string& klient = "100001", const std::string& pass = "DEMO") {
    dane["klient"] = klient;
    dane["pass"] = pass;
    HttpAnswer a = client_->Post(path, dane);
    EXPECT_EQ(a.status, 200) << path << ": " << a.body;
    return a.Json();
  }

  json ProductInfo(const std::string& numer) {
    // The product's info is taken from the nested getProductsInfoResponse, productInfoList and
    // productInfo members.
    return Post("/DOS2/", {{"langid", "PL"}, {"sessionId", ""}, {"uni", numer}})["getProductsInfoResponse"]
               ["productInfoList"]["productInfo"];
  }

  // A product sold by the piece (order multiple 1), the n-th of them.
  std::string Plain(int n) {
    // krotnosc = 1 and ildec = 0 select products ordered in whole single units, so quantities like
    // "4" are accepted. OFFSET n gives each n its own product, so Plain(1), Plain(2) and Plain(3)
    // differ. The result is empty if fewer than n+1 products match.
    return Query(world_, "SELECT numer FROM products WHERE krotnosc = 1 AND ildec = 0 ORDER BY numer LIMIT 1 OFFSET " +
                             std::to_string(n));
  }

  // Orders `numer` into a new reservation and confirms it, as a customer does; its unidok.
  std::string OrderAndConfirm(const std::string& numer) {
    // With new 1, the order starts a fresh reservation, and with ok 0 it stays unconfirmed until
    // WSTAWOK2 confirms it by its unidok.
    json order = Post("/ZAM2/", {{"mg", "KR"}, {"kom", ""}, {"new", 1}, {"ok", 0}, {"sessionId", ""},
                                 {"towary", {{"uni", numer}, {"ilosc", "4"}, {"typdok", "0"}}}});
    EXPECT_EQ(order["ZAM2"], true) << order.dump();
    // A missing unidok becomes "", so the confirmation still runs and fails its expectation
    // instead of throwing.
    const std::string unidok = order.value("unidok", "");
    json confirmed = Post("/WSTAWOK2/", {{"unidok", unidok}, {"sessionId", ""}});
    EXPECT_EQ(confirmed["WSTAWOK2"], true) << confirmed.dump();
    return unidok;
  }

  // Runs `export`; the lines it wrote, parsed (its note on stderr, which comes after them, aside).
  std::vector<json> Export(const std::string& kind, std::int64_t since) {
    std::string out;
    // The run must exit with 0 and print a note holding the stamp to pass as --since on the next
    // export.
    EXPECT_EQ(RunServerCommand("export '" + world_ + "' " + kind + " --since " + std::to_string(since), &out), 0)
        << out;
    EXPECT_NE(out.find(" exported; next time: --since "), std::string::npos) << out;
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      // Only lines starting with '{' are records. The note and blank lines are skipped.
      if (line.empty() || line[0] != '{') continue;
      // The record is parsed without exceptions. A malformed line becomes a discarded value, which
      // fails the is_object check below instead of aborting the test.
      lines.push_back(json::parse(line, nullptr, false));
      EXPECT_TRUE(lines.back().is_object()) << line;
    }
    return lines;
  }

  // The folder is declared before the server and client, so C++ destroys it after them: the server
  // process ends before its world's folder goes away.
  TempDir folder_;
  std::string world_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<ServerClient> client_;
};

TEST_F(ErpTest, PricesAndStockFromTheErpAreWhatTheServerAnswers) {
  // The prices file starts with a UTF-8 byte order mark, uses CR LF endings and has a blank line
  // in the middle. The importer must accept all three.
  WriteFile(folder_.File("erp/prices.csv"), "\xEF\xBB\xBFnumer,cena\r\n000001,123.45\r\n\r\n000002,0.5\r\n");
  // The stock file has an extra column, uwaga, that is not one of the stock fields. It also has a
  // quoted field containing a comma and a zero quantity, which is still stored.
  WriteFile(folder_.File("erp/stock.csv"), "uwaga,numer,mg,ilosc\n\"z, przecinkiem\",000001,KR,7\n,000001,WA,0\n");
  std::string out;
  ASSERT_EQ(RunServerCommand("import '" + world_ + "' prices '" + folder_.File("erp/prices.csv") + "'", &out), 0) << out;
  ASSERT_EQ(RunServerCommand("import '" + world_ + "' stock '" + folder_.File("erp/stock.csv") + "'", &out), 0) << out;

  // priceCatExclTax answers with the imported price, so the server reads the changed table without
  // a restart.
  EXPECT_NEAR(ProductInfo("000001")["priceCatExclTax"].get<double>(), 123.45, 0.001);
  EXPECT_NEAR(ProductInfo("000002")["priceCatExclTax"].get<double>(), 0.5, 0.001);
  // Quantities are stored as real numbers, so their text reads "7.0" and "0.0".
  EXPECT_EQ(Query(world_, "SELECT ilosc FROM stock WHERE numer = '000001' AND mg = 'KR'"), "7.0");
  EXPECT_EQ(Query(world_, "SELECT ilosc FROM stock WHERE numer = '000001' AND mg = 'WA'"), "0.0");
  // Products the files do not name keep theirs; the swap leaves no staged table behind.
  EXPECT_EQ(Query(world_, "SELECT count(*) FROM products"), "100");
  // Staged tables carry the suffix _next or _old, and none may remain after the swap. The
  // backslash escapes make '_' literal instead of LIKE's any-one-character wildcard.
  EXPECT_EQ(Query(world_, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_next' ESCAPE '\\' "
                          "OR name LIKE '%\\_old' ESCAPE '\\'"), "0");
  // Only explicitly created indexes have non-NULL sql in sqlite_master. The products table must
  // have exactly one after the swap, neither lost nor duplicated.
  EXPECT_EQ(Query(world_, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'products' "
                          "AND sql NOT NULL"), "1");
}

// Each case describes one bad import: which command kind runs, the files to write, and the
// file:line:column message stderr must hold.
struct BadData {
  const char* what;
  const char* kind;                          // prices, stock or documents
  std::map<std::string, std::string> files;  // name in the import folder -> content
  const char* error;                         // what stderr must hold
};

// These valid documents and positions files are added to every documents case. emplace keeps a
// file the case already supplies, so each case carries only its own fault.
const char* kDocs = "unidok,klient,rodzaj,mg,numer,data,pdf\n9000001,100001,FAK,KR,FV/900/2026,20190315,fv900.pdf\n";
const char* kPositions = "unidok,towar,ilosc,netto,vat\n9000001,000003,2,10.00,23\n";

class ErpBadDataTest : public ErpTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(ErpBadDataTest, IsRefusedWithFileLineAndColumnAndTheWorldUnchanged) {
  const BadData& c = GetParam();
  const std::string dir = folder_.File(std::string("bad-") + c.kind);
  std::map<std::string, std::string> files = c.files;
  if (std::string(c.kind) == "documents") {
    files.emplace("documents.csv", kDocs);
    files.emplace("positions.csv", kPositions);
    files.emplace("fv900.pdf", "%PDF-1.4\n%%EOF\n");
  }
  for (const auto& [name, content] : files) WriteFile(dir + "/" + name, content);
  // The documents import takes the whole folder. Prices and stock take a single file, the case's
  // only entry.
  const std::string target = std::string(c.kind) == "documents" ? dir : dir + "/" + files.begin()->first;
  // The world is snapshotted before the import and compared after it, so a refused import must
  // leave every imported table unchanged.
  const std::string before = WorldContent(world_);
  std::string out;
  EXPECT_EQ(RunServerCommand("import '" + world_ + "' " + c.kind + " '" + target + "'", &out), 1) << out;
  EXPECT_NE(out.find(dir + "/" + c.error), std::string::npos) << c.what << "\n" << out;
  EXPECT_EQ(WorldContent(world_), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErpBadDataTest,
    ::testing::Values(
        BadData{"prices: missing column", "prices", {{"prices.csv", "numer\n000001\n"}},
                "prices.csv:1:2: missing column cena"},
        BadData{"prices: not a number", "prices", {{"prices.csv", "numer,cena\n000001,1.5\n000002,\"12,50\"\n"}},
                "prices.csv:3:2: not a number: \"12,50\""},
        BadData{"prices: negative", "prices", {{"prices.csv", "numer,cena\n000001,-1\n"}},
                "prices.csv:2:2: must not be negative"},
        BadData{"prices: unknown product", "prices", {{"prices.csv", "numer,cena\n000001,1\n999999,2\n"}},
                "prices.csv:3:1: unknown product 999999"},
        BadData{"prices: twice", "prices", {{"prices.csv", "numer,cena\n000001,1\n000002,2\n000001,3\n"}},
                "prices.csv:4:1: product 000001 is listed twice (first on line 2)"},
        BadData{"prices: Windows-1250", "prices", {{"prices.csv", "numer,cena,uwaga\n000001,1,ok\n000002,2,\xA3\xF3\x64\xBC\n"}},
                "prices.csv:3:3: not UTF-8 text"},
        BadData{"prices: UTF-16", "prices", {{"prices.csv", std::string("\xFF\xFEn\0u\0", 6)}},
                "prices.csv:1:1: the file is UTF-16"},
        BadData{"prices: decimal comma", "prices", {{"prices.csv", "numer,cena\n000001,9,99\n"}},
                "prices.csv:2:3: more fields than the first line names columns"},
        BadData{"prices: broken quote", "prices", {{"prices.csv", "numer,cena\n000001,\"1\n"}},
                "prices.csv:2:2: a quoted field is not closed"},
        BadData{"stock: missing column", "stock", {{"stock.csv", "numer,ilosc\n000001,1\n"}},
                "stock.csv:1:3: missing column mg"},
        BadData{"stock: not a number", "stock", {{"stock.csv", "numer,mg,ilosc\n000001,KR,dużo\n"}},
                "stock.csv:2:3: not a number"},
        BadData{"stock: unknown product", "stock", {{"stock.csv", "numer,mg,ilosc\n000001,KR,1\n00000X,KR,1\n"}},
                "stock.csv:3:1: unknown product 00000X"},
        BadData{"stock: unknown warehouse", "stock", {{"stock.csv", "mg,numer,ilosc\nZZ,000001,1\n"}},
                "stock.csv:2:1: unknown warehouse ZZ"},
        BadData{"stock: too few fields", "stock", {{"stock.csv", "numer,mg,ilosc\n000001,01\n"}},
                "stock.csv:2:3: too few fields"},
        BadData{"stock: Windows-1250", "stock", {{"stock.csv", "numer,mg,ilosc\n000001,\xA3\xF3,1\n"}},
                "stock.csv:2:2: not UTF-8 text"},
        BadData{"documents: missing column", "documents",
                {{"documents.csv", "unidok,rodzaj,mg,numer,data\n9000001,FAK,KR,FV/1/2026,20190315\n"}},
                "documents.csv:1:6: missing column klient"},
        BadData{"documents: unknown customer", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data\n9000001,100001,FAK,KR,FV/1/2026,20190315\n"
                                   "9000002,999999,FAK,KR,FV/2/2026,20190315\n"}},
                "documents.csv:3:2: unknown customer 999999"},
        BadData{"documents: not a date", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data\n9000001,100001,FAK,KR,FV/1/2026,2026-12-01\n"}},
                "documents.csv:2:6: not a date"},
        BadData{"documents: unidok not digits", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data\n9000001,100001,FAK,KR,FV/1/2026,20190315\n"
                                   "BASKET,100001,FAK,KR,FV/2/2026,20190315\n"}},
                "documents.csv:3:1: unidok must be 1 to 10 digits"},
        BadData{"documents: PDF outside the folder", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data,pdf\n9000001,100001,FAK,KR,FV/1/2026,20190315,"
                                   "../x.pdf\n"}},
                "documents.csv:2:7: a PDF must lie inside the folder"},
        BadData{"documents: not a PDF", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data,pdf\n9000001,100001,FAK,KR,FV/1/2026,20190315,"
                                   "positions.csv\n"}},
                "documents.csv:2:7: not a PDF file"},
        BadData{"documents: Windows-1250", "documents",
                {{"documents.csv", "unidok,klient,rodzaj,mg,numer,data,opis\n9000001,100001,FAK,KR,FV/1/2026,20190315,"
                                   "\xA3\xF3\x64\xBC\n"}},
                "documents.csv:2:7: not UTF-8 text"},
        BadData{"positions: not a number", "documents",
                {{"positions.csv", "unidok,towar,ilosc,netto,vat\n9000001,000003,2,10.00,23\n9000001,000004,2,\"10,00\",23\n"}},
                "positions.csv:3:4: not a number"},
        BadData{"positions: unknown product", "documents",
                {{"positions.csv", "unidok,towar,ilosc,netto,vat\n9000001,999999,2,10.00,23\n"}},
                "positions.csv:2:2: unknown product 999999"},
        BadData{"positions: unknown document", "documents",
                {{"positions.csv", "unidok,towar,ilosc,netto,vat\n9000002,000003,2,10.00,23\n"}},
                "positions.csv:2:1: no document 9000002 in documents.csv"},
        BadData{"positions: missing column", "documents",
                {{"positions.csv", "unidok,towar,ilosc,vat\n9000001,000003,2,23\n"}},
                "positions.csv:1:5: missing column netto"},
        BadData{"settlements: unknown customer", "documents",
                {{"settlements.csv", "klient,doksymbol,data_wystawienia,data_zaplaty,kwota,dozap\n"
                                     "100001,FV/900/2026,20190315,20190329,24.60,24.60\n"
                                     "100099,FV/901/2026,20190315,20190329,24.60,24.60\n"}},
                "settlements.csv:3:1: unknown customer 100099"},
        BadData{"settlements: not a number", "documents",
                {{"settlements.csv", "klient,doksymbol,data_wystawienia,data_zaplaty,kwota,dozap\n"
                                     "100001,FV/900/2026,20190315,20190329,24.60,x\n"}},
                "settlements.csv:2:6: not a number"}),
    [](const ::testing::TestParamInfo<BadData>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ErpTest, DocumentsWithPositionsSettlementsAndTheirPdfReachTheCustomer) {
  const std::string dir = folder_.File("docs");
  // The served invoice is later compared with these exact bytes.
  const std::string pdf = "%PDF-1.4\n% the ERP's own invoice\n%%EOF\n";
  // The first document leaves waluta and komentarz empty, has a quoted opis with a comma in it,
  // and names a PDF in a subfolder. The second belongs to customer 100002 and has no PDF.
  WriteFile(dir + "/documents.csv",
            "unidok,klient,rodzaj,mg,numer,data,waluta,komentarz,opis,pdf\n"
            "9000001,100001,FAK,KR,FV/900/2026,20190315,,,\"Faktura z ERP, grudzień\",pdf/fv900.pdf\n"
            "9000002,100002,ASY,KR,WZ/77/2026,20190316,PLN,Kurier,,\n");
  WriteFile(dir + "/positions.csv",
            "unidok,towar,ilosc,netto,vat,brutto\n9000001,000003,2,10.00,23,\n9000001,000004,1,5.5,8,5.94\n"
            "9000002,000005,3,1,23,\n");
  WriteFile(dir + "/settlements.csv",
            "klient,doksymbol,data_wystawienia,data_zaplaty,kwota,dozap,waluta\n"
            "100001,FV/900/2026,20190315,20190329,30.54,30.54,\n");
  WriteFile(dir + "/pdf/fv900.pdf", pdf);
  std::string out;
  ASSERT_EQ(RunServerCommand("import '" + world_ + "' documents '" + dir + "'", &out), 0) << out;

  // The one-day period, 20190315 to 20190315, separates the imported invoice from the demo ones,
  // so exactly one document is expected.
  json invoices = Post("/LDO/", {{"id", "LISTAFAKTUR"}, {"dataod", "20190315"}, {"datado", "20190315"}});
  ASSERT_EQ(invoices["dokument"].size(), 1u) << invoices.dump();
  EXPECT_EQ(invoices["dokument"][0]["numer"], "FV/900/2026");
  EXPECT_EQ(invoices["dokument"][0]["opis"], "Faktura z ERP, grudzień");
  // Position 1 gives 2 × 10.00 at 23 % = 24.60 gross, and position 2 gives its stated 5.94. The
  // total, 30.54, matches the settlement's kwota.
  EXPECT_EQ(invoices["dokument"][0]["brutto"], "30.54");
  json positions = Post("/LISTPOZ/", {{"unidok", "9000001"}});
  ASSERT_EQ(positions["pozycja"].size(), 2u);
  // Positions come back in file order, so the second line is index 1.
  EXPECT_EQ(positions["pozycja"][1]["unitow"], "000004");
  EXPECT_EQ(positions["pozycja"][1]["brutto"], "5.94");
  // Another customer's document stays its own.
  EXPECT_EQ(Post("/LISTPOZ/", {{"unidok", "9000002"}})["LISTPOZ"], false);
  // The settlement list is requested with empty dataod and datado.
  json settlements = Post("/ROZ/", {{"dataod", ""}, {"datado", ""}});
  ASSERT_EQ(settlements["dok"].size(), 1u) << settlements.dump();
  EXPECT_EQ(settlements["dok"][0]["doksymbol"], "FV/900/2026");

  client_->SetBasicAuth("100001", "DEMO");
  // The path follows the client's scheme: FV/900/2026 becomes fv900, the warehouse KR becomes kr,
  // and the document date is used as both folder and suffix.
  HttpAnswer invoice = client_->Get("/elfv/20190315/fv900_kr_20190315.pdf");
  EXPECT_EQ(invoice.status, 200);
  EXPECT_EQ(invoice.body, pdf);

  // Sent again with other positions, the document is replaced, not doubled.
  WriteFile(dir + "/positions.csv", "unidok,towar,ilosc,netto,vat\n9000001,000003,1,10.00,23\n");
  WriteFile(dir + "/documents.csv",
            "unidok,klient,rodzaj,mg,numer,data,pdf\n9000001,100001,FAK,KR,FV/900/2026,20190315,\n");
  fs::remove(dir + "/settlements.csv");
  ASSERT_EQ(RunServerCommand("import '" + world_ + "' documents '" + dir + "'", &out), 0) << out;
  EXPECT_EQ(Post("/LISTPOZ/", {{"unidok", "9000001"}})["pozycja"].size(), 1u);
  // Sending the document again without a pdf removes its stored PDF.
  EXPECT_EQ(Query(world_, "SELECT count(*) FROM invoice_pdfs"), "0");
  // After the first import the settlements table held only the imported row. Without a
  // settlements.csv, the second import leaves that row as it was.
  EXPECT_EQ(Query(world_, "SELECT count(*) FROM settlements"), "1");  // no settlements.csv: unchanged
}

TEST_F(ErpTest, AnExportedOrderIsTakenExactlyOnceAcrossTwoExports) {
  const std::string product1 = Plain(1);
  const std::string first = OrderAndConfirm(product1);
  // After a fresh init, the confirmed order is the only one to export.
  const std::vector<json> one = Export("orders", 0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]["id"], first);
  EXPECT_EQ(one[0]["klient"], "100001");
  ASSERT_EQ(one[0]["pozycje"].size(), 1u);
  EXPECT_EQ(one[0]["pozycje"][0]["towar"], product1);
  // The quantity is exported as a number, though it was ordered as the string "4".
  EXPECT_EQ(one[0]["pozycje"][0]["ilosc"], 4);
  // Passed as --since, this stamp makes the next export return only later records.
  const std::int64_t stamp = one[0]["stamp"];

  // An order left in the basket is not sent yet; a confirmed one is, once.
  json open = Post("/ZAM2/", {{"mg", "KR"}, {"kom", ""}, {"new", 1}, {"ok", 0}, {"sessionId", ""},
                              {"towary", {{"uni", Plain(2)}, {"ilosc", "1"}, {"typdok", "0"}}}});
  ASSERT_EQ(open["ZAM2"], true);
  const std::string second = OrderAndConfirm(Plain(3));
  const std::vector<json> two = Export("orders", stamp);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0]["id"], second);
  EXPECT_GT(two[0]["stamp"].get<std::int64_t>(), stamp);
  // Since the newest stamp, nothing remains to export.
  EXPECT_TRUE(Export("orders", two[0]["stamp"]).empty());
  // Exporting does not consume orders: since 0 returns both confirmed ones again. Each order goes
  // out once only when the caller passes the previous stamp.
  EXPECT_EQ(Export("orders", 0).size(), 2u);

  // Complaints go out the same way.
  json invoices = Post("/LDO/", {{"id", "LISTAFAKTUR"}, {"dataod", "19760228"}, {"datado", "20991231"}});
  const std::string invoice = invoices["dokument"][0]["unidok"];
  const std::string product = Post("/LISTPOZ/", {{"unidok", invoice}})["pozycja"][0]["unitow"];
  // Only the product, invoice, quantity and description are sent, yet the complaint is accepted
  // with status 1.
  json filed = Post("/DODAJREKLAMACJE/", {{"towar", product}, {"unidok", invoice}, {"ilosc", "1"},
                                          {"opiswady", "Stuki po montażu"}});
  ASSERT_EQ(filed["status"], 1) << filed.dump();
  const std::vector<json> complaints = Export("complaints", 0);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0]["id"], filed["numer"]);
  // The exported complaint carries the filed form under formularz.
  EXPECT_EQ(complaints[0]["formularz"]["opiswady"], "Stuki po montażu");
}

TEST_F(ErpTest, ABackupTakenWhileOrdersComeInRestoresToAWorldThatServes) {
  const std::string product = Plain(4);
  // This sums the quantities of the product on customer 100001's ZAM documents. The leading "0"
  // turns a NULL sum into 0: "" becomes "0", and "12.0" becomes "012.0", which is 12.
  const auto Ordered = [&product](const std::string& world) {
    return std::stod("0" + Query(world, "SELECT sum(p.ilosc) FROM positions p JOIN documents d USING(unidok) "
                                        "WHERE d.klient = '100001' AND d.rodzaj = 'ZAM' AND p.unitow = '" +
                                            product + "'"));
  };
  // The demo data may already hold orders of this product, so counts are measured from this
  // baseline.
  const double already = Ordered(world_);
  std::atomic<bool> stop{false};
  std::atomic<int> placed{0};
  // A background thread with its own client orders one piece at a time until stopped. placed
  // counts only the answers that report ZAM2 true.
  std::thread orders([&] {
    ServerClient client(server_->BaseUrl(), server_->CaFile());
    while (!stop) {
      HttpAnswer a = client.Post("/ZAM2/", {{"klient", "100001"}, {"pass", "DEMO"}, {"mg", "KR"}, {"kom", ""},
                                            {"new", 0}, {"ok", 0}, {"sessionId", ""},
                                            {"towary", {{"uni", product}, {"ilosc", "1"}, {"typdok", "0"}}}});
      if (a.status == 200 && a.Json().value("ZAM2", false)) ++placed;
    }
  });
  // Both waits share one 60-second deadline. WaitFor returns at that deadline without failing, and
  // the assertions after the join report the shortfall.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto WaitFor = [&](int count) {
    while (placed < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  WaitFor(5);
  const std::string backup = folder_.File("backup.db3");
  std::string out;
  const int code = RunServerCommand("backup '" + world_ + "' '" + backup + "'", &out);
  // These orders were answered by the time the backup ended. Orders still in flight may or may not
  // be in it.
  const int before = placed;
  // Five more orders after the backup give the live world orders that the backup cannot hold.
  WaitFor(before + 5);
  stop = true;
  orders.join();
  // The asserts run only after join: a joinable std::thread destroyed on an early return would
  // call std::terminate.
  ASSERT_EQ(code, 0) << out;
  ASSERT_GE(before, 5) << "no orders were placed";
  // The backup file is readable and writable by its owner only, with no group or other permission
  // bits.
  EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // Restored as README says: the file in place of world.db3, the journal files gone.
  const std::string restored = folder_.File("restored");
  fs::copy(world_, restored, fs::copy_options::recursive);
  // The live world's -wal and -shm files are removed from the copy, so no journal of the running
  // world sits beside the restored file.
  for (const char* f : {"/world.db3", "/world.db3-wal", "/world.db3-shm"}) fs::remove(restored + f);
  fs::copy_file(backup, restored + "/world.db3");
  // A second server runs on the restored copy while the first keeps running on the original world.
  ServerProcess server(restored);
  ServerClient client(server.BaseUrl(), server.CaFile());
  json basket = client.Post("/LDO/", {{"klient", "100001"}, {"pass", "DEMO"}, {"id", "KOSZYK"},
                                      {"dataod", "20000101"}, {"datado", "20991231"}}).Json();
  ASSERT_EQ(basket["LDO"], true) << basket.dump();
  // The backup holds the orders placed before it began, at least, and not those after it ended.
  const double ordered = Ordered(restored) - already;
  EXPECT_GE(ordered, 5);
  EXPECT_LE(ordered, before + 1);  // one answer may still have been on its way
  // The live world holds exactly the orders counted as placed.
  EXPECT_EQ(Ordered(world_) - already, placed);
  json order = client.Post("/ZAM2/", {{"klient", "100001"}, {"pass", "DEMO"}, {"mg", "KR"}, {"kom", ""}, {"new", 1},
                                      {"ok", 0}, {"sessionId", ""},
                                      {"towary", {{"uni", product}, {"ilosc", "1"}, {"typdok", "0"}}}}).Json();
  EXPECT_EQ(order["ZAM2"], true) << order.dump();
  // SQLite's integrity check must report ok for the restored file after the server has written to
  // it.
  EXPECT_EQ(Query(restored, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace zunar::testing
