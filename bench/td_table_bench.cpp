// The TecDoc pages on tables of 10,000 rows: splitting an answer, sorting it with the locale's
// rules, building the category tree and the parts page.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_parts.h"
#include "core/vehicles/td_vehicle.h"

namespace {

using zunar::vehicles::TTDOnLineTable;

// Builds two pipe-separated answers in memory and times how TTDOnLineTable parses them, sorts one
// column, builds the parent-keyed tree and renders a parts page. Each answer is built once per
// benchmark, outside the timed loop. The parse and page benchmarks time a fresh parse on every
// iteration, while the sort benchmark keeps its parse off the clock.
constexpr int kRows = 10000;

std::string PartsAnswer() {
  std::string text;
  for (int i = 0; i < kRows; ++i) {
    // 7919 shares no factor with 10000, so n visits each value 0..9999 exactly once in scrambled
    // order (i=1 gives 7919, i=2 gives 5838), leaving the rows unsorted.
    const int n = (i * 7919) % kRows;
    // Counting fields from zero, the Polish name carrying n sits at index 5, which BM_SortByName
    // sorts on.
    text += "0 986 " + std::to_string(100000 + n) + "|" + std::to_string(10 + n % 40) + "|SUPPLIER " +
            std::to_string(n % 40) + "|1|2|Klocki hamulcowe przód " + std::to_string(n) + "|\r\n";
  }
  return text;
}

// A tree of 10,000 nodes: 20 top nodes, each with 20 children with 24 leaves each.
std::string TreeAnswer() {
  std::string text;
  int key = 100000;
  for (int top = 0; top < 20; ++top) {
    const int topKey = key++;
    // Keys rise in creation order, so every row's parent key appears on an earlier line; top rows
    // use parent 0.
    text += "0|" + std::to_string(topKey) + "|Grupa " + std::to_string(top) + "|\r\n";
    for (int child = 0; child < 20; ++child) {
      const int childKey = key++;
      text += std::to_string(topKey) + "|" + std::to_string(childKey) + "|Podgrupa " + std::to_string(child) + "|\r\n";
      for (int leaf = 0; leaf < 24; ++leaf)
        text += std::to_string(childKey) + "|" + std::to_string(key++) + "|Część " + std::to_string(leaf) + "|\r\n";
    }
  }
  return text;
}

void BM_ParseAnswer(benchmark::State& state) {
  const std::string body = PartsAnswer();
  for (auto _ : state) {
    TTDOnLineTable table = TTDOnLineTable::FromAnswer("|", true, body);
    benchmark::DoNotOptimize(table.RowCount());
  }
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state) {
  const std::string body = PartsAnswer();
  for (auto _ : state) {
    // Sort reorders the table, so each iteration needs a freshly parsed copy, and that parse is
    // excluded from the timing.
    state.PauseTiming();
    TTDOnLineTable table = TTDOnLineTable::FromAnswer("|", true, body);
    state.ResumeTiming();
    table.Sort(5);
  }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_BuildTree(benchmark::State& state) {
  TTDOnLineTable table = TTDOnLineTable::FromAnswer("|", true, TreeAnswer());
  for (auto _ : state) {
    std::vector<zunar::vehicles::TdTreeItem> items;
    auto tops = zunar::vehicles::BuildTdTree(table, items);
    benchmark::DoNotOptimize(tops.size());
  }
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

void BM_PartsPage(benchmark::State& state) {
  const std::string body = PartsAnswer();
  for (auto _ : state) {
    TTDOnLineTable table = TTDOnLineTable::FromAnswer("|", true, body);
    zunar::vehicles::TdPartsPageOptions options;
    // Every generated name begins with "Klocki".
    options.nazwa = "Klocki";
    options.carTypeIndex = 0;
    auto page = zunar::vehicles::BuildPartsPage(table, options, {});
    benchmark::DoNotOptimize(page.HtmlText().size());
  }
}
BENCHMARK(BM_PartsPage)->Unit(benchmark::kMillisecond);

}  // namespace
