// The inline search and the scrolling of the offer grid on a generated catalogue of 1,000,000
// products: one keystroke must position the grid well within a frame (16 ms), and a screen of
// rows must come without delay. The catalogue is built once per run into a temporary folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_inline_search.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/source_data.h"

namespace {

using namespace zunar::catalogue;

constexpr std::size_t kProducts = 1'000'000;
constexpr const char* kKey = "bench-key";

// The catalogue, its open offer table and the grid's model, made on first use.
struct Catalogue {
  std::filesystem::path dir;
  std::unique_ptr<DbfTable> table;
  std::unique_ptr<MdxFile> index;
  std::unique_ptr<OfferRowModel> model;
  std::vector<std::string> symbols;  // symbols of rows spread over the order, to type
  std::vector<std::string> names;

  Catalogue() {
    dir = std::filesystem::temp_directory_path() / ("zunar_offer_bench_" + std::to_string(getpid()));
    const auto start = std::chrono::steady_clock::now();
    BuildCatalogue(GenerateCatalogueSource(kProducts, 42), dir, kKey);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "catalogue of %zu products built in %.1f s\n", kProducts, seconds);
    const std::filesystem::path path = dir / kOfferTable;
    table = std::make_unique<DbfTable>(path, kKey);
    index = std::make_unique<MdxFile>(IndexPathOf(path), false);
    model = std::make_unique<OfferRowModel>(*table, *index);
    std::mt19937_64 random(7);
    for (int i = 0; i < 64; ++i) symbols.push_back(model->Row(random() % model->RowCount())->SYMBOLUTF);
    model->SetActiveTag("NAZWA");
    for (int i = 0; i < 64; ++i) names.push_back(model->Row(random() % model->RowCount())->NAZWAUTF);
    model->SetActiveTag("SYMBOL");
  }
  ~Catalogue() {
    model.reset();
    index.reset();
    table.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Catalogue& Shared() {
  static Catalogue catalogue;
  return catalogue;
}

// Types whole symbols character by character: every iteration is one keystroke.
void BM_InlineSearchKeystrokeBySymbol(benchmark::State& state) {
  Catalogue& c = Shared();
  c.model->SetActiveTag("SYMBOL");
  std::size_t word = 0, length = 1;
  std::int64_t found = 0;
  for (auto _ : state) {
    const std::string& symbol = c.symbols[word];
    const InlineSearchResult r = RunInlineSearch(*c.model, symbol.substr(0, length));
    found += r.kind == InlineSearchResult::Kind::kFound;
    benchmark::DoNotOptimize(r.row);
    if (++length > symbol.size()) {
      length = 1;
      word = (word + 1) % c.symbols.size();
    }
  }
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InlineSearchKeystrokeBySymbol)->Unit(benchmark::kMicrosecond);

void BM_InlineSearchKeystrokeByName(benchmark::State& state) {
  Catalogue& c = Shared();
  c.model->SetActiveTag("NAZWA");
  std::size_t word = 0, length = 1;
  for (auto _ : state) {
    const std::string& name = c.names[word];
    const InlineSearchResult r = RunInlineSearch(*c.model, name.substr(0, length));
    benchmark::DoNotOptimize(r.row);
    if (++length > std::min<std::size_t>(name.size(), 12)) {
      length = 1;
      word = (word + 1) % c.names.size();
    }
  }
  c.model->SetActiveTag("SYMBOL");
}
BENCHMARK(BM_InlineSearchKeystrokeByName)->Unit(benchmark::kMicrosecond);

// A character with which no symbol begins: the look-up and the refusal.
void BM_InlineSearchNothingFound(benchmark::State& state) {
  Catalogue& c = Shared();
  c.model->SetActiveTag("SYMBOL");
  std::size_t word = 0;
  for (auto _ : state) {
    // '#' sorts below letters and digits: the look-up lands inside the order, on a symbol that
    // goes on differently.
    const InlineSearchResult r = RunInlineSearch(*c.model, c.symbols[word].substr(0, 3) + "#");
    benchmark::DoNotOptimize(r.text);
    word = (word + 1) % c.symbols.size();
  }
}
BENCHMARK(BM_InlineSearchNothingFound)->Unit(benchmark::kMicrosecond);

// A jump to an arbitrary place followed by a screen of 40 rows, none of them cached.
void BM_ScrollToRandomScreen(benchmark::State& state) {
  Catalogue& c = Shared();
  c.model->SetActiveTag("SYMBOL");
  std::mt19937_64 random(11);
  const std::uint64_t count = c.model->RowCount();
  for (auto _ : state) {
    c.model->Reset();
    const std::uint64_t top = random() % (count - 40);
    for (std::uint64_t n = top; n < top + 40; ++n) benchmark::DoNotOptimize(c.model->Row(n));
  }
}
BENCHMARK(BM_ScrollToRandomScreen)->Unit(benchmark::kMicrosecond);

// Scrolling down one row at a time: one new row per step, the rest from the cache.
void BM_ScrollOneRow(benchmark::State& state) {
  Catalogue& c = Shared();
  c.model->SetActiveTag("SYMBOL");
  std::uint64_t top = 0;
  const std::uint64_t count = c.model->RowCount();
  for (auto _ : state) {
    for (std::uint64_t n = top; n < top + 40; ++n) benchmark::DoNotOptimize(c.model->Row(n));
    top = (top + 1) % (count - 40);
  }
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
