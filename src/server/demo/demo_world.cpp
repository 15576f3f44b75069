#include "server/demo/demo_world.h"

#include "core/catalogue/source_data.h"
#include "server/admin/world_init.h"
#include "server/demo/demo_customers.h"
#include "server/demo/demo_documents.h"
#include "server/world/customer_account.h"
#include "server/world/update_files.h"
#include "server/world/world_offer.h"

#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

std::string Hex(uint64_t v) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string s;
  for (int i = 0; i < 16; ++i) s += kDigits[(v >> (60 - 4 * i)) & 15];
  return s;
}

// What the world is; the demo customers' passwords are in the project's README, never here.
std::string Readme(const fs::path& dir, const std::vector<CustomerAccount>& customers, const WorldOptions& options) {
  std::string out = "Zunar2 demo world: " + std::to_string(options.products) + " products, seed " +
                    std::to_string(options.seed) + "\n\n" + "Serve it:   zunar-server serve " + dir.string() +
                    " [--listen ADDR] [--port N]\n" + "Client:     zunar-server install-client " + dir.string() +
                    " CLIENTDIR --port N [--customer C] < /dev/null\n" +
                    "Clients trust tls/ca.pem (install-client copies it as zunar-ca.pem).\n\n" +
                    "Customers (number: what the account shows):\n";
  for (const auto& c : customers) out += "  " + c.klient + ": " + c.opis + "\n";
  return out;
}

}  // namespace

void InitWorld(const fs::path& dir, const WorldOptions& options, std::ostream& log) {
  if (fs::exists(dir / "world.db3"))
    throw std::runtime_error(dir.string() + " already holds a world (remove the folder to make a new one)");
  log << "generating " << options.products << " products (seed " << options.seed << ")" << std::endl;
  catalogue::CatalogueSource source = catalogue::GenerateCatalogueSource(options.products, options.seed);
  if (source.warehouses.empty()) throw std::runtime_error("the generated catalogue has no warehouses");
  // A wholesaler publishes fresh data: the world's catalogue carries the time it was made, so a new
  // demo does not greet the customer with the data-age warning.
  source.updatetime = CatalogueTimestampNow();

  std::vector<std::string> warehouses;
  for (const auto& w : source.warehouses) warehouses.push_back(w.sym);
  const auto customers = DemoCustomers(warehouses);

  NewWorld world;
  world.secrets = {"Z" + Hex(SeededHash(options.seed, "xorstr")).substr(0, 11), "zdjecia",
                   Hex(SeededHash(options.seed, "photo")).substr(0, 12)};
  world.hosts = options.hosts;
  world.demoSeed = options.seed;
  world.readme = Readme(dir, customers, options);
  world.fill = [&](SqliteDb& db) {
    for (const auto& c : customers) SaveCustomer(db, c);
    WriteDemoDocuments(db, customers, options.seed);
  };
  CreateWorld(dir, source, world, log);
}

}  // namespace zunar::server
