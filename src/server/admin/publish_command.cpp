/*
 * Parses the publish-catalogue and publish-program command lines and passes the work to the
 * world's update code. publish-catalogue takes one of two forms, and they are refused together.
 * With --source, the offer is read and checked and then given to PublishCatalogueSource. With
 * --products and --seed, a demo offer is generated through PublishCatalogue. Bad arguments print
 * the usage and return 2, anything thrown later returns 1 with its message, and success returns 0.
 */
#include "server/admin/publish_command.h"

#include "core/catalogue/source_data.h"
#include "server/admin/command_line.h"
#include "server/world/update_files.h"

#include <filesystem>
#include <iostream>

namespace zunar::server {
namespace {

// Exit code 2 marks a command line that cannot be run, kept apart from 1 for a run that failed.
int Usage() {
  std::cerr << "usage:\n"
               "  zunar-server publish-catalogue DIR --source SOURCE\n"
               "  zunar-server publish-catalogue DIR [--products N] [--seed S]   (a demo world)\n"
               "  zunar-server publish-program DIR PROGRAM [--version V] [--key KEYFILE]\n";
  return 2;
}

// The whole source is read and checked before anything of the world changes.
void PublishSource(const std::filesystem::path& world, const std::filesystem::path& sourcePath) {
  // The world must exist before the source is even read.
  if (!std::filesystem::is_regular_file(world / "world.db3"))
    throw std::runtime_error(world.string() + " holds no world (run `zunar-server init`)");
  catalogue::CatalogueSource source;
  try {
    source = catalogue::ReadCatalogueSource(sourcePath);
  } catch (const std::exception& e) {
    // Every read or parse failure gets "nothing was published" added, so the operator knows the
    // world was not changed.
    throw std::runtime_error(std::string(e.what()) + "\nnothing was published");
  }
  // An offer that names no warehouse is refused here, before PublishCatalogueSource is called.
  if (source.warehouses.empty())
    throw std::runtime_error(sourcePath.string() + ": the offer names no warehouse\nnothing was published");
  // A source without its own update time is stamped with the moment of publishing.
  if (source.updatetime.empty()) source.updatetime = CatalogueTimestampNow();
  PublishCatalogueSource(world, source, std::nullopt, std::cout);
}

}  // namespace

int PublishCatalogueCommand(int argc, char** argv) {
  Arguments a = ParseArguments(argc, argv, 2, {"products", "seed", "source"}, {});
  if (!a.ok || a.positional.size() != 1) return Usage();
  if (a.Has("source") && (a.Has("products") || a.Has("seed"))) {
    std::cerr << "zunar-server publish-catalogue: --source publishes the offer as it is; --products and --seed "
                 "generate a demo offer\n";
    return 2;
  }
  try {
    if (a.Has("source")) {
      PublishSource(a.positional[0], a.Option("source"));
      return 0;
    }
    std::size_t products = 3000;
    std::uint64_t seed = 1;
    if (a.Has("products")) {
      auto n = Number<std::size_t>(a.Option("products"));
      // Zero products is refused just like text that is not a number.
      if (!n || *n == 0) return Usage();
      products = *n;
    }
    if (a.Has("seed")) {
      auto s = Number<std::uint64_t>(a.Option("seed"));
      if (!s) return Usage();
      seed = *s;
    }
    PublishCatalogue(a.positional[0], products, seed, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server publish-catalogue: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Needs exactly DIR and PROGRAM; --version and --key are passed to PublishProgram whether or not
// they were given.
int PublishProgramCommand(int argc, char** argv) {
  Arguments a = ParseArguments(argc, argv, 2, {"version", "key"}, {});
  if (!a.ok || a.positional.size() != 2) return Usage();
  try {
    PublishProgram(a.positional[0], a.positional[1], a.Option("version"), std::cout, a.Option("key"));
  } catch (const std::exception& e) {
    std::cerr << "zunar-server publish-program: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace zunar::server
