// The catalogue engine on a generated catalogue of 1,000,000 products (ZUNAR_BENCH_PRODUCTS
// changes the size): writing the catalogue, rebuilding the offer's five tags, opening the offer
// with its first rows, random seeks on SYMBOL, a walk in NAZWA order and the group filter's copy of
// one group (50,000 records at a million) into temp.baz with its five tags.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/catalogue/catalogue_datasets.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_fields.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/value_routines.h"

namespace {

using namespace zunar::catalogue;

constexpr const char* kKey = "benchmark key";

std::size_t Products() {
  const char* env = std::getenv("ZUNAR_BENCH_PRODUCTS");
  return env ? std::strtoull(env, nullptr, 10) : 1000000;
}

// Resident memory of the process in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One catalogue for all benchmarks, built on first use and removed at exit.
struct World {
  std::filesystem::path root;
  CatalogueSource source;

  World() {
    root = std::filesystem::temp_directory_path() / ("zunar-bench-catalogue-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "db");
    source = GenerateCatalogueSource(Products(), 1);
    BuildCatalogue(source, root / "db", kKey);
  }
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void OpenOffer(DbfDataset& offer, const std::string& index) {
  offer.SetFilePath(TheWorld().root / "db");
  offer.SetTableName(kOfferTable);
  offer.SetKey(kKey);
  offer.SetIndexName(index);
  offer.OnCalcFields = CalcOfferFields;
  offer.Open();
}

void BM_WriteCatalogue(benchmark::State& state) {
  World& w = TheWorld();
  const std::filesystem::path dir = w.root / "written";
  for (auto _ : state) BuildCatalogue(w.source, dir, kKey);
  state.counters["products"] = static_cast<double>(w.source.products.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RebuildOfferTags(benchmark::State& state) {
  const std::filesystem::path table = TheWorld().root / "db" / kOfferTable;
  for (auto _ : state) RebuildIndex(table, kKey, OfferTableLayout().tags);
}
BENCHMARK(BM_RebuildOfferTags)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

// The same within 64 MB: the name tag (152 bytes a record with its sorting) is sorted in runs on
// disk and merged, as it is with the default budget from about 1.3 million products on.
void BM_RebuildOfferTagsThroughDisk(benchmark::State& state) {
  const std::filesystem::path table = TheWorld().root / "db" / kOfferTable;
  for (auto _ : state) RebuildIndex(table, kKey, OfferTableLayout().tags, {std::size_t{64} << 20, {}});
}
BENCHMARK(BM_RebuildOfferTagsThroughDisk)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

void BM_OpenOfferAndShowFirstRows(benchmark::State& state) {
  TheWorld();
  const long before = ResidentKiB();
  double shown = 0;
  for (auto _ : state) {
    DbfDataset offer("BAZA_OFERTA");
    OpenOffer(offer, "SYMBOL");
    for (int row = 0; row < 40 && !offer.Eof(); ++row, offer.Next()) {
      shown += offer.CalcNumber(kNetPriceField) + static_cast<double>(offer.CalcText(kNameUtfField).size());
    }
  }
  benchmark::DoNotOptimize(shown);
  state.counters["rss_growth_KiB"] = static_cast<double>(ResidentKiB() - before);
}
BENCHMARK(BM_OpenOfferAndShowFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeekSymbol(benchmark::State& state) {
  World& w = TheWorld();
  DbfDataset offer("BAZA_OFERTA_TEMP");
  OpenOffer(offer, "SYMBOL");
  std::mt19937 rng(5);
  std::vector<std::string> keys;
  for (int i = 0; i < 100000; ++i) keys.push_back(Toansi(w.source.products[rng() % w.source.products.size()].symbol, "WINDOWS-1250"));
  std::size_t found = 0;
  for (auto _ : state) {
    for (const std::string& k : keys) found += offer.SearchKey(k, DbfDataset::SearchMode::kEqual);
  }
  if (found != keys.size() * state.iterations()) state.SkipWithError("a symbol was not found");
  state.SetItemsProcessed(static_cast<std::int64_t>(keys.size() * state.iterations()));
  // Time per seek in microseconds (shown with the unit "s" by the counter format).
  state.counters["us_per_seek"] = benchmark::Counter(static_cast<double>(keys.size() * state.iterations()) / 1e6,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeekSymbol)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RandomRowsOfTheGrid(benchmark::State& state) {
  DbfDataset offer("BAZA_OFERTA");
  OpenOffer(offer, "NAZWA");
  std::mt19937 rng(9);
  const std::uint32_t rows = offer.RecordCount();
  offer.MoveToRow(rows / 2);  // the first jump gathers the subtree counts
  for (auto _ : state) offer.MoveToRow(rng() % rows);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRowsOfTheGrid)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WalkNazwaOrder(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    DbfDataset offer("BAZA_OFERTA");
    OpenOffer(offer, "NAZWA");
    for (offer.First(); !offer.Eof(); offer.Next()) ++rows;
  }
  state.counters["rows"] = static_cast<double>(rows / state.iterations());
}
BENCHMARK(BM_WalkNazwaOrder)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_CopyGroupToTempBaz(benchmark::State& state) {
  World& w = TheWorld();
  std::size_t copied = 0;
  for (auto _ : state) {
    RemoveFilterFiles(w.root / "db");
    DbfDataset target("BAZA_OFERTA");
    target.SetFilePath(w.root / "db");
    target.SetKey(kKey);
    target.SetIndexName("SYMBOL");
    CreateFilterTable(target);
    DbfDataset source("BAZA_OFERTA_TEMP");
    OpenOffer(source, "GRUPA");
    copied = CopyGroupRecords(source, target, "FO");
    target.Close();
  }
  state.counters["records"] = static_cast<double>(copied);
  RemoveFilterFiles(w.root / "db");
}
BENCHMARK(BM_CopyGroupToTempBaz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
