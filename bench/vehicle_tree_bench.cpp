// Expanding a make in the vehicle tree: its models, and the types of a model, from a catalogue
// database whose make has 100 models of 50 types (5,000 types), among 20 makes. Goal: under 100 ms
// for the make's models and the types of all its models.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/app/catalogue_age.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/sqlite_db.h"
#include "core/vehicles/vehicle_tree_queries.h"

namespace {

using namespace zunar;

struct VehicleDatabase {
  std::filesystem::path dir, path;
  VehicleDatabase() {
    dir = std::filesystem::temp_directory_path() / ("zunar_vehicle_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    path = dir / "tervin.db3";
    catalogue::SqliteDatabase db(path, catalogue::SqliteDatabase::Mode::kCreate);
    db.Exec(
        "CREATE TABLE mmt (numer TEXT, numerp TEXT, poziom TEXT, nazwa TEXT, cyl TEXT, zaw TEXT, kw TEXT, km TEXT,"
        " ccm TEXT, kod TEXT); BEGIN");
    auto insert = db.Prepare("INSERT INTO mmt VALUES (?,?,?,?,'4','16','85','116','1598','CFNA')");
    int key = 1;
    for (int make = 0; make < 20; ++make) {
      const std::string mk = std::to_string(key++);
      insert.Bind(1, mk).Bind(2, std::string("0")).Bind(3, std::string("0")).Bind(4, "MAKE " + std::to_string(make));
      insert.Run();
      for (int model = 0; model < 100; ++model) {
        const std::string mo = std::to_string(key++);
        insert.Bind(1, mo).Bind(2, mk).Bind(3, std::string("1"))
            .Bind(4, "MODEL " + std::to_string(model) + " 2001.01-2008.12");
        insert.Run();
        for (int type = 0; type < 50; ++type) {
          insert.Bind(1, std::to_string(key++)).Bind(2, mo).Bind(3, std::string("2"))
              .Bind(4, "1.6 TYPE " + std::to_string(type) + " 2001.01-2008.12");
          insert.Run();
        }
      }
    }
    db.Exec("COMMIT");
    catalogue::AddCatalogueSqlIndexes(path);  // as the installation does
    app::EnsureVehicleIndex(path);            // as the main window's opening does
  }
  ~VehicleDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

VehicleDatabase& Database() {
  static VehicleDatabase d;
  return d;
}

// Choosing a make: its models, and the types of the first model.
void BM_ChooseMake(benchmark::State& state) {
  const auto& path = Database().path;
  for (auto _ : state) {
    const auto models = vehicles::ReadModels(path, "1");
    benchmark::DoNotOptimize(vehicles::ReadTypes(path, models.front().numer));
  }
}
BENCHMARK(BM_ChooseMake)->Unit(benchmark::kMillisecond);

// Every type of the make, model by model (5,000 types): not one user action, but it shows what each
// look-up of a parent's children costs.
void BM_EveryTypeOfTheMake(benchmark::State& state) {
  const auto& path = Database().path;
  std::size_t types = 0;
  for (auto _ : state) {
    types = 0;
    for (const auto& model : vehicles::ReadModels(path, "1")) types += vehicles::ReadTypes(path, model.numer).size();
  }
  state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(BM_EveryTypeOfTheMake)->Unit(benchmark::kMillisecond);

}  // namespace
