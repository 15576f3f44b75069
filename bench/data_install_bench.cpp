// The installation of a downloaded catalogue update at start-up: copying the files of a
// 1,000,000-product catalogue (ZUNAR_BENCH_PRODUCTS changes the size) from the download folder
// into `db`, rebuilding every index of the five indexed tables and adding the search indexes to
// tervin.db3. Goal: within 5 s. The CPU column counts every thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/source_data.h"
#include "core/update/data_install.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "benchmark key";

std::size_t Products() {
  const char* env = std::getenv("ZUNAR_BENCH_PRODUCTS");
  return env ? std::strtoull(env, nullptr, 10) : 1000000;
}

// A program folder whose download folder holds a complete update ("done.txt" and the files).
struct Installation {
  fs::path root;
  zunar::app::StartPaths paths;

  Installation() {
    root = fs::temp_directory_path() / ("zunar-bench-install-" + std::to_string(getpid()));
    fs::create_directories(root / "download");
    fs::create_directories(root / "db");
    zunar::catalogue::BuildCatalogue(zunar::catalogue::GenerateCatalogueSource(Products(), 1),
                                     root / "download", kKey);
    zunar::app::Json done = {{"UPL", true}, {"files", zunar::app::Json::array()}, {"allmd5", kKey}};
    for (const auto& e : fs::directory_iterator(root / "download")) {
      if (e.path().extension() == ".mdx") continue;  // a download brings tables, not indexes
      done["files"].push_back({{"updatefile", e.path().filename().string()}});
    }
    std::ofstream(root / "download" / "done.txt") << zunar::app::ToWireJson(done);
    const std::string folder = root.string() + "/";
    paths = {folder, folder};
  }
  ~Installation() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_InstallCatalogueUpdate(benchmark::State& state) {
  static Installation installation;
  for (auto _ : state) {
    const auto report = zunar::update::InstallDataUpdate(installation.paths);
    if (!report.problems.empty()) state.SkipWithError(report.problems.front().c_str());
    benchmark::DoNotOptimize(report.copied);
  }
  state.counters["products"] = static_cast<double>(Products());
}
BENCHMARK(BM_InstallCatalogueUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
