// The search window and the group filter on a generated catalogue of 1,000,000 products
// (ZUNAR_BENCH_PRODUCTS changes the size): a name search and a symbol search over tervin.db3 as the
// window runs them (the statement, then the hits' records from noferta.dbf), and the group filter
// as the window runs it (temp.baz with its five tags from one group, then the grid's first screen
// of the filtered offer). The database has the search indexes that the installation adds. Goals at
// a million: an exact symbol within 20 ms, a name word or a part of a symbol within 50 ms, the
// filter within 0.5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/group_filter.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/search_results.h"
#include "core/catalogue/source_data.h"

namespace {

using namespace zunar::catalogue;

constexpr const char* kKey = "bench search key";

std::size_t Products() {
  const char* env = std::getenv("ZUNAR_BENCH_PRODUCTS");
  return env ? std::strtoull(env, nullptr, 10) : 1000000;
}

// One catalogue for all benchmarks, built on first use and removed at exit, with the offer open as
// the session holds it.
struct World {
  std::filesystem::path db;
  CatalogueSource source;
  std::unique_ptr<DbfTable> table;
  std::unique_ptr<MdxFile> index;
  std::unique_ptr<OfferRowModel> offer;
  std::string symbolPart;  // the middle of some product's symbol
  std::string biggestGroup;

  World() {
    db = std::filesystem::temp_directory_path() / ("zunar-bench-search-" + std::to_string(getpid()));
    source = GenerateCatalogueSource(Products(), 1);
    BuildCatalogue(source, db, kKey);
    AddCatalogueSqlIndexes(db / kCatalogueDatabase);  // as the installation does
    table = std::make_unique<DbfTable>(db / kOfferTable, kKey);
    index = std::make_unique<MdxFile>(IndexPathOf(db / kOfferTable), false);
    offer = std::make_unique<OfferRowModel>(*table, *index);
    const std::string& symbol = source.products[source.products.size() / 2].symbol;
    symbolPart = symbol.substr(symbol.size() > 6 ? symbol.size() - 6 : 0);
    std::map<std::string, std::size_t> sizes;
    for (const SourceProduct& p : source.products) ++sizes[p.grupa];
    std::size_t best = 0;
    for (const auto& [g, n] : sizes) {
      if (n > best) {
        best = n;
        biggestGroup = g;
      }
    }
  }
  ~World() {
    offer.reset();
    index.reset();
    table.reset();
    std::error_code ec;
    std::filesystem::remove_all(db, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void Search(benchmark::State& state, const std::string& text, bool byName) {
  World& w = TheWorld();
  ProductSearchOptions options;
  options.byName = byName;
  MemoryTable results;
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::vector<std::string> numbers = RunProductSearch(w.db / "tervin.db3", BuildProductSearch(text, options));
    hits = numbers.size();
    if (hits <= kSearchHitLimit)
      FillSearchResults(results, numbers, [&](const std::string& n) { return w.offer->RecordOfNumer(n); });
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["listed"] = static_cast<double>(results.RowCount());
}

void BM_SearchByName(benchmark::State& state) { Search(state, "POMPA WODY", true); }
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchByNameFewHits(benchmark::State& state) { Search(state, "POMPA WODY USZCZELK", true); }
BENCHMARK(BM_SearchByNameFewHits)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchBySymbol(benchmark::State& state) { Search(state, TheWorld().symbolPart, false); }
BENCHMARK(BM_SearchBySymbol)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchBySymbolExact(benchmark::State& state) {
  Search(state, TheWorld().source.products[7].symbol, false);
}
BENCHMARK(BM_SearchBySymbolExact)->Unit(benchmark::kMillisecond)->UseRealTime();

// The filter as the window runs it: temp.baz built, then opened and its first screen read.
void BM_GroupFilterLargestGroup(benchmark::State& state) {
  World& w = TheWorld();
  std::size_t copied = 0;
  const std::atomic<bool> cancel{false};
  for (auto _ : state) {
    copied = BuildGroupFilterTable(w.db, kKey, {w.biggestGroup}, cancel);
    DbfTable table(w.db / kFilterTable, kKey);
    MdxFile index(IndexPathOf(w.db / kFilterTable), false);
    OfferRowModel rows(table, index);
    for (std::uint64_t n = 0; n < 40; ++n) benchmark::DoNotOptimize(rows.Row(n));
  }
  state.counters["records"] = static_cast<double>(copied);
}
BENCHMARK(BM_GroupFilterLargestGroup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
