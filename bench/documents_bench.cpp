// The document views once the server's answer has arrived: a list of 5,000 documents (rows and the
// card), 5,000 positions (rows, computed values and the laid-out printout), settlements and
// complaints of 5,000 entries each. Each must be ready well within half a second.
#include <benchmark/benchmark.h>

#include <string>

#include "core/app/wire_json.h"
#include "core/documents/complaints.h"
#include "core/documents/document_lists.h"
#include "core/documents/report_layout.h"
#include "core/documents/settlements_page.h"

namespace {

using namespace zunar::documents;
using zunar::app::Json;

constexpr int kEntries = 5000;

std::string Num(int i, int width) {
  std::string s = std::to_string(i);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

// The answer text as it arrives, parsed inside the measurement like the client parses it.
std::string DocumentListAnswer() {
  Json docs = Json::array();
  for (int i = 0; i < kEntries; ++i)
    docs.push_back({{"magazyn", "0" + std::to_string(1 + i % 3)}, {"numer", "FV/" + std::to_string(i) + "/2014"},
                    {"data", "2014" + Num(1 + i % 12, 2) + Num(1 + i % 28, 2)}, {"unidok", std::to_string(100000 + i)},
                    {"netto", "1234.56"}, {"brutto", "1518.51"}, {"waluta", i % 7 ? "PLN" : " "},
                    {"komentarz", "Dostawa kurierem – pilne"}, {"opis", "Zamówienie zbiorcze"}, {"ok", "1"}});
  return Json{{"LDO", true}, {"dokument", docs}}.dump();
}

std::string PositionsAnswer() {
  Json pos = Json::array();
  for (int i = 0; i < kEntries; ++i)
    pos.push_back({{"unitow", Num(i, 6)}, {"symbol", "AB-" + std::to_string(i)}, {"ilosc", std::to_string(1 + i % 9)},
                   {"netto", "12,50"}, {"brutto", "15.38"}, {"vat", "23"}, {"typdok", "1"},
                   {"nazwa", "Klocki hamulcowe przód"}});
  return Json{{"LISTPOZ", true}, {"pozycja", pos}}.dump();
}

void BM_DocumentList5000(benchmark::State& state) {
  const std::string text = DocumentListAnswer();
  for (auto _ : state) {
    const Json answer = zunar::app::ParseJsonObject(text);
    auto rows = ReadDocumentList(answer, DocumentKind::Invoices, "PLN");
    auto card = BuildDocumentCard(DocumentKind::Invoices, &rows.front(), {}, {});
    benchmark::DoNotOptimize(card->HtmlText());
  }
}
BENCHMARK(BM_DocumentList5000)->Unit(benchmark::kMillisecond);

void BM_Positions5000WithPrintout(benchmark::State& state) {
  const std::string text = PositionsAnswer();
  const PositionCatalogue catalogue = [](const std::string& numer) -> std::optional<TCatalogueItem> {
    if (numer.back() == '7') return std::nullopt;
    return TCatalogueItem{"KLOCKI HAMULCOWE " + numer, "kpl"};
  };
  auto report = ParseReportTemplate(
      "text 0 0 190 12 Tahoma 16 bold center Specyfikacja [doknumer]\ntable 24 6\n"
      "column 28 left SYMBOLUTF Symbol\ncolumn 62 left NAZWAUTF Nazwa\ncolumn 14 right ILOSC Ilość\n"
      "column 9 center JM J.m.\ncolumn 9 right VAT VAT\ncolumn 17 right NETTO Netto\ncolumn 17 right BRUTTO Brutto\n"
      "column 17 right WN Wartość netto\ncolumn 17 right WB Wartość brutto\ntotal right Razem: [SUM:WN] [waluta]\n"
      "footer [PAGE]/[PAGES]\n");
  for (auto _ : state) {
    const Json answer = zunar::app::ParseJsonObject(text);
    auto rows = ReadPositions(answer, DocumentKind::Reservations, catalogue);
    TReportData data;
    data.rowCount = rows.size();
    data.field = [&rows](std::size_t r, const std::string& f) { return PositionField(rows[r], f); };
    data.variable = [](const std::string& name) { return name == "waluta" ? std::string("zł") : std::string("RZ/1"); };
    TReportDocument doc = LayOutReport(*report, data);
    benchmark::DoNotOptimize(doc.pages.size());
  }
}
BENCHMARK(BM_Positions5000WithPrintout)->Unit(benchmark::kMillisecond);

void BM_Settlements5000(benchmark::State& state) {
  Json dok = Json::array();
  for (int i = 0; i < kEntries; ++i)
    dok.push_back({{"data_wystawienia", "20140101"}, {"data_zaplaty", "2014" + Num(1 + i % 12, 2) + "15"},
                   {"doksymbol", "FV/" + std::to_string(i) + "/2014"}, {"kwota", "100.50"},
                   {"dozap", i % 3 ? "100.50" : "-20"}, {"waluta", i % 2 ? "PLN" : "EUR"}});
  const std::string text = Json{{"ROZ", true}, {"dok", dok}}.dump();
  const auto now = std::chrono::system_clock::now();
  for (auto _ : state) {
    auto pages = BuildSettlementPages(zunar::app::ParseJsonObject(text), "PLN", now, {});
    benchmark::DoNotOptimize(pages->settlements.HtmlText());
  }
}
BENCHMARK(BM_Settlements5000)->Unit(benchmark::kMillisecond);

void BM_Complaints5000(benchmark::State& state) {
  Json list = Json::array();
  for (int i = 0; i < kEntries; ++i)
    list.push_back({{"numer", "RK/" + std::to_string(i)}, {"mg", "01"}, {"data", "20140101"}, {"symbol", "AB"},
                    {"nazwa", "Tarcza hamulcowa"}, {"ilosc", "1"}, {"netto", "10.00"}, {"brutto", "12.30"},
                    {"status", "Zgłoszona"}, {"typ", "zgłoszona"}, {"opiswady", "Stuki przy hamowaniu"},
                    {"markamodel", "Škoda Octavia"}});
  const std::string text = Json{{"LISTAREKLAMACJI", true}, {"reklamacja", list}}.dump();
  for (auto _ : state) {
    auto page = BuildComplaintsPage(zunar::app::ParseJsonObject(text), {});
    benchmark::DoNotOptimize(page->HtmlText());
  }
}
BENCHMARK(BM_Complaints5000)->Unit(benchmark::kMillisecond);

}  // namespace
