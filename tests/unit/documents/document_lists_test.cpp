#include "core/documents/document_lists.h"

#include <gtest/gtest.h>

#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

using namespace std::chrono;

bool Said(const testing::DebugCapture& debug, const std::string& text) {
  for (const auto& m : debug.Messages())
    if (m == text) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(DocumentLists, RequestedPeriodOfEachKind) {
  const year_month_day today{year(2014), month(3), day(15)};
  struct Case {
    DocumentKind kind;
    int month, year;
    const char *id, *from, *to;
  };
  const Case cases[] = {
      {DocumentKind::Invoices, 1, 2014, "LISTAFAKTUR", "20131230", "20140202"},
      {DocumentKind::Invoices, 2, 2014, "LISTAFAKTUR", "20140127", "20140302"},
      // September 2014 starts on a Monday, August 2014 ends on a Sunday: the month's own days.
      {DocumentKind::Invoices, 9, 2014, "LISTAFAKTUR", "20140901", "20141005"},
      {DocumentKind::Invoices, 8, 2014, "LISTAFAKTUR", "20140728", "20140831"},
      {DocumentKind::Reservations, 1, 2000, "LISTAREZERWACJI", "20130315", "20140315"},
      {DocumentKind::DeliveryNotes, 1, 2000, "LISTAASYGNAT", "19760228", "20140315"},
  };
  for (const Case& c : cases) {
    const app::Json m = LdoMembers(c.kind, today, c.month, c.year);
    EXPECT_EQ(m.dump(), app::Json({{"id", c.id}, {"dataod", c.from}, {"datado", c.to}}).dump())
        << c.id << " " << c.month;
  }
}

TEST(DocumentLists, ReservationsOnlyWhenOkAndBlankCurrencyIsTheDefault) {
  const auto answer = app::ParseJsonObject(R"({"LDO":true,"dokument":[
      {"magazyn":"01","numer":"RZ/1/2014","data":"20140115","unidok":"11","netto":"10.00","brutto":"12.30",
       "waluta":"  ","komentarz":"Żółć","opis":"x","ok":"1"},
      {"magazyn":"01","numer":"RZ/2/2014","data":"20140116","unidok":"12","ok":"0"},
      {"magazyn":"01","numer":"RZ/3/2014","data":"20140117","unidok":"13"}]})");
  const auto reservations = ReadDocumentList(answer, DocumentKind::Reservations, "PLN");
  ASSERT_EQ(reservations.size(), 1u);
  EXPECT_EQ(reservations[0].NUMER, "RZ/1/2014");
  EXPECT_EQ(reservations[0].DATA, "2014-01-15");
  EXPECT_EQ(reservations[0].WALUTA, "PLN");
  EXPECT_EQ(reservations[0].KOMENTARZ, "Żółć");
  // Other kinds take every document.
  EXPECT_EQ(ReadDocumentList(answer, DocumentKind::Invoices, "PLN").size(), 3u);
  for (const char* bad : {R"({"LDO":false,"dokument":[{"numer":"X"}]})", R"({"LDO":true})",
                          R"({"LDO":true,"dokument":{"numer":"X"}})", "{}"})
    EXPECT_TRUE(ReadDocumentList(app::ParseJsonObject(bad), DocumentKind::Invoices, "PLN").empty()) << bad;
}

TEST(DocumentLists, ForgivingNumbersAndComputedValues) {
  struct Case {
    const char* text;
    const char* value;
  };
  const Case cases[] = {{"12,50", "12.50"}, {"12.5", "12.50"}, {"1 234,56", "1234.56"}, {"1.234,56", "1234.56"},
                        {"abc", "0.00"},    {"", "0.00"},      {"-3", "-3.00"},        {"2 szt.", "2.00"},
                        {",5", "0.50"}};
  for (const Case& c : cases) EXPECT_EQ(FormatMoney(ForgivingNumber(c.text)), c.value) << c.text;

  TPositionRow row;
  row.ILOSC = "2";
  row.NETTO = "12,50";
  row.BRUTTO = "15.375";
  EXPECT_EQ(WN(row), "25.00");
  EXPECT_EQ(WB(row), "30.75");
}

TEST(DocumentLists, PositionsTakeTheCatalogueNameOrTheServersForReservations) {
  const auto answer = app::ParseJsonObject(R"({"LISTPOZ":true,"pozycja":[
      {"unitow":"000001","symbol":"AB-1","ilosc":"2","netto":"1.00","brutto":"1.23","vat":"23",
       "typdok":"1","nazwa":"Serwerowa nazwa"},
      {"unitow":"999999","symbol":"ZZ","ilosc":"1","netto":"5","brutto":"6","vat":"23","nazwa":"Nieznany w katalogu"}]})");
  const PositionCatalogue catalogue = [](const std::string& numer) -> std::optional<TCatalogueItem> {
    if (numer == "000001") return TCatalogueItem{"KLOCKI HAMULCOWE", "kpl"};
    return std::nullopt;
  };
  testing::DebugCapture debug;
  const auto rez = ReadPositions(answer, DocumentKind::Reservations, catalogue);
  ASSERT_EQ(rez.size(), 2u);
  EXPECT_EQ(NAZWAUTF(rez[0]), "KLOCKI HAMULCOWE");
  EXPECT_EQ(rez[0].JM, "kpl");
  EXPECT_EQ(rez[0].TYPDOK, "1");
  EXPECT_EQ(NAZWAUTF(rez[1]), "Nieznany w katalogu");
  EXPECT_TRUE(Said(debug, "ADD :999999"));
  for (DocumentKind kind : {DocumentKind::Invoices, DocumentKind::DeliveryNotes}) {
    const auto rows = ReadPositions(answer, kind, catalogue);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(NAZWAUTF(rows[1]), "");
    EXPECT_EQ(rows[1].JM, "");
    EXPECT_EQ(rows[0].TYPDOK, "");
    EXPECT_EQ(SYMBOLUTF(rows[0]), "AB-1");
  }
  EXPECT_TRUE(ReadPositions(app::ParseJsonObject(R"({"LISTPOZ":false,"pozycja":[{"unitow":"1"}]})"),
                            DocumentKind::Invoices, catalogue)
                  .empty());
}

TEST(DocumentLists, CardShowsTheDocumentAndItsWarehouse) {
  TDocumentRow row;
  row.MG = "01";
  row.NUMER = "RZ/7/2014";
  row.DATA = "2014-01-15";
  row.NETTO = "100.00";
  row.BRUTTO = "123.00";
  row.WALUTA = "PLN";
  row.KOMENTARZ = "Kurier";
  row.OPIS = "Flota";
  const WarehouseNames names = [](const std::string& mg) -> std::optional<std::string> {
    if (mg == "01") return std::string("Centrala");
    return std::nullopt;
  };
  testing::DebugCapture debug;
  auto card = BuildDocumentCard(DocumentKind::Reservations, &row, names, views::ColorRoles());
  ASSERT_TRUE(card);
  const std::string body = Joined(card->fbody);
  EXPECT_NE(body.find("<TD  class='head' colspan='1' >\nDokument \n</TD>\n</TR>\n<TR>\n<TD  class='model' "
                      "colspan='1' >\nRZ/7/2014\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("Centrala  [01]"), std::string::npos);
  EXPECT_NE(body.find("100.00 PLN"), std::string::npos);
  EXPECT_NE(body.find("Flota"), std::string::npos);
  EXPECT_TRUE(Said(debug, "BAZA_REZ_LDOAfterScroll:"));

  // An unknown warehouse shows its code; the delivery note has no "Opis " row.
  row.MG = "77";
  auto dd = BuildDocumentCard(DocumentKind::DeliveryNotes, &row, names, views::ColorRoles());
  ASSERT_TRUE(dd);
  const std::string ddBody = Joined(dd->fbody);
  EXPECT_NE(ddBody.find("\n77\n"), std::string::npos);
  EXPECT_EQ(ddBody.find("Opis "), std::string::npos);
}

TEST(DocumentLists, EmptyListsCard) {
  EXPECT_FALSE(BuildDocumentCard(DocumentKind::Reservations, nullptr, {}, views::ColorRoles()));
  EXPECT_FALSE(BuildDocumentCard(DocumentKind::DeliveryNotes, nullptr, {}, views::ColorRoles()));
  // The invoice card keeps every label; the amounts are a single blank.
  auto card = BuildDocumentCard(DocumentKind::Invoices, nullptr, {}, views::ColorRoles());
  ASSERT_TRUE(card);
  const std::string body = Joined(card->fbody);
  for (const char* label : {"Dokument ", "Magazyn ", "Data ", "Wartość netto", "Wartość brutto", "Komentarz "})
    EXPECT_NE(body.find(label), std::string::npos) << label;
  EXPECT_NE(body.find("Wartość netto\n</TD>\n</TR>\n<TR>\n<TD  class='model' colspan='1' >\n \n"), std::string::npos);
}

}  // namespace
}  // namespace zunar::documents
