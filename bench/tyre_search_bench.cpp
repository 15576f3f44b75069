// The tyre search over 100,000 tyres: from "Szukaj" to the page text of the hits (the statement
// over OPONY, the offer look-up of each row, the page), without the availability checks, which run
// after the list shows. Goal: under 200 ms. The catalogue is built once per run into a temporary
// folder: 100,000 products, each one a tyre.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/source_data.h"
#include "core/tyres/tyre_pages.h"
#include "core/tyres/tyre_search.h"

namespace {

using namespace zunar;

constexpr std::size_t kTyres = 100'000;

struct TyreCatalogue {
  std::filesystem::path dir;
  std::unique_ptr<catalogue::DbfTable> table;
  std::unique_ptr<catalogue::MdxFile> index;
  std::unique_ptr<catalogue::OfferRowModel> model;

  TyreCatalogue() {
    dir = std::filesystem::temp_directory_path() / ("zunar_tyre_bench_" + std::to_string(getpid()));
    catalogue::CatalogueSource s = catalogue::GenerateCatalogueSource(kTyres, 11);
    const char* widths[] = {"155", "165", "175", "185", "195", "205", "215", "225", "235", "245"};
    const char* profiles[] = {"45", "50", "55", "60", "65", "70"};
    const char* rims[] = {"R13", "R14", "R15", "R16", "R17", "R18"};
    const char* seasons[] = {"L", "Z", "C"};
    s.tyres.clear();
    std::map<std::string, std::set<std::string>> dic;
    std::mt19937 random(5);
    for (std::size_t i = 0; i < s.products.size(); ++i) {
      catalogue::SourceTyre t;
      t.towar = s.products[i].numer;
      t.szerokosc = widths[random() % 10];
      t.profil = profiles[random() % 6];
      t.srednica = rims[random() % 6];
      t.typ = i % 4 ? "osobowe" : "dostawcze";
      t.nosnosc = std::to_string(82 + i % 19);
      t.predkosc = i % 2 ? "V" : "H";
      t.sezon = seasons[i % 3];
      t.nazwa = i % 10 ? "Opona " + std::to_string(i) : "";
      t.kep = "C";
      t.kpnmn = "B";
      t.kzht = "70";
      dic["OPSZE"].insert(t.szerokosc);
      s.tyres.push_back(std::move(t));
    }
    catalogue::BuildCatalogue(s, dir, "");
    const auto path = dir / catalogue::kOfferTable;
    table = std::make_unique<catalogue::DbfTable>(path, "");
    index = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
    model = std::make_unique<catalogue::OfferRowModel>(*table, *index);
  }
  ~TyreCatalogue() {
    model.reset();
    index.reset();
    table.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TyreCatalogue& Catalogue() {
  static TyreCatalogue c;
  return c;
}

void Search(benchmark::State& state, const tyres::TTyreCriteria& criteria) {
  TyreCatalogue& c = Catalogue();
  const auto database = c.dir / "tervin.db3";
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto rows = tyres::RunTyreQuery(database, tyres::BuildTyreQuery(criteria));
    const auto found = tyres::MatchOffer(rows, [&](const std::string& n) { return c.model->RecordOfNumer(n); });
    auto page = tyres::TyreResultsPage(found, true, "PLN", {});
    benchmark::DoNotOptimize(page.HtmlText());
    hits = found.size();
  }
  state.counters["hits"] = static_cast<double>(hits);
}

// 205/55 R16 summer: the search of the window's usual use.
void BM_TyreSearchBySizeAndSeason(benchmark::State& state) {
  tyres::TTyreCriteria criteria;
  criteria[tyres::OPSZE] = "205";
  criteria[tyres::OPPRO] = "55";
  criteria[tyres::OPSRE] = "R16";
  criteria[tyres::SEZON] = "L";
  Search(state, criteria);
}
BENCHMARK(BM_TyreSearchBySizeAndSeason)->Unit(benchmark::kMillisecond);

// The broadest search "Szukaj" allows: three lists with common values, thousands of hits.
void BM_TyreSearchBroad(benchmark::State& state) {
  tyres::TTyreCriteria criteria;
  criteria[tyres::OPTYP] = "osobowe";
  criteria[tyres::OPIPO] = "V";
  criteria[tyres::SEZON] = "Z";
  Search(state, criteria);
}
BENCHMARK(BM_TyreSearchBroad)->Unit(benchmark::kMillisecond);

}  // namespace
